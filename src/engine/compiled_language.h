// A words file's rules made ready to convert with: planned and compiled once, then shared,
// unchanged, by every conversion and thread that uses the language.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/search_plan.h"
#include "lang/rules.h"
#include "lang/theme.h"
#include "platform/paths.h"

namespace tintora {

class CompiledLanguage {
  public:
    explicit CompiledLanguage(RuleSet rules, const SearchTuning& tuning = kDefaultTuning)
        : rules_(std::move(rules)), plan_(rules_, tuning) {}
    CompiledLanguage(const CompiledLanguage&) = delete;
    CompiledLanguage& operator=(const CompiledLanguage&) = delete;

    const RuleSet& rules() const { return rules_; }
    const SearchPlan& plan() const { return plan_; }
    // The progress units a conversion with these rules announces: one share per rule of each
    // category, and the #if and writer steps.
    int32_t ProgressUnits() const;

  private:
    const RuleSet rules_;
    const SearchPlan plan_;
};

// Reads the words file at path in codePage ("auto": found from the file), gives the rules
// that name a role the theme's look when there is a theme, and compiles them to be searched
// as tuning says; nullptr when the file cannot be read.
std::shared_ptr<const CompiledLanguage> CompileWordsFile(
    const std::string& path, const std::string& codePage, const Theme* theme = nullptr,
    const SearchTuning& tuning = kDefaultTuning);

// The compiled languages of a run, so that its many conversions (and the window's repeated
// ones) read and compile each words file once. A file that changed since (another size or
// modification time) is read again. Safe to use from any thread.
class LanguageCache {
  public:
    // Its languages are searched as tuning says.
    explicit LanguageCache(const SearchTuning& tuning = kDefaultTuning) : tuning_(tuning) {}

    // As CompileWordsFile, sharing the result with every earlier call for the same file, code
    // page and theme looks. A file that cannot be read is tried again next time.
    std::shared_ptr<const CompiledLanguage> Get(const std::string& path,
                                                const std::string& codePage,
                                                const Theme* theme = nullptr);

  private:
    // Path, code page, the file's version, and the look of each role (none without a theme).
    using Key = std::tuple<std::string, std::string, FileVersion, std::vector<uint32_t>>;
    const SearchTuning tuning_;
    std::mutex mutex_;
    std::map<Key, std::shared_ptr<const CompiledLanguage>> languages_;
};

}  // namespace tintora
