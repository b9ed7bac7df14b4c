// Compiling a words file's rules once, and keeping them for a run.
#include "engine/compiled_language.h"

#include <optional>

#include "engine/progress.h"
#include "lang/words_file_parser.h"

namespace tintora {
namespace {

// A long-running window may meet many words files, or one file in many versions.
constexpr size_t kMaxKeptLanguages = 64;

// What a theme makes of each role, comparable; empty without a theme.
std::vector<uint32_t> LooksOf(const Theme* theme) {
    std::vector<uint32_t> looks;
    if (!theme)
        return looks;
    for (size_t role = 0; role < kRoleCount; ++role) {
        const ThemeStyle style = theme->StyleOf(static_cast<Role>(role));
        looks.push_back(style.colour | (style.bold ? 1u << 24 : 0) | (style.italic ? 1u << 25 : 0));
    }
    return looks;
}

}  // namespace

int32_t CompiledLanguage::ProgressUnits() const {
    return ProgressUnitsOfRules(rules_) + progress_units::kIfZeroStep + progress_units::kHtmlWriter;
}

std::shared_ptr<const CompiledLanguage> CompileWordsFile(const std::string& path,
                                                         const std::string& codePage,
                                                         const Theme* theme,
                                                         const SearchTuning& tuning) {
    RuleSet rules;
    if (!LoadWordsFile(path, rules, codePage))
        return nullptr;
    if (theme)
        ApplyTheme(*theme, rules);
    return std::make_shared<const CompiledLanguage>(std::move(rules), tuning);
}

std::shared_ptr<const CompiledLanguage> LanguageCache::Get(const std::string& path,
                                                           const std::string& codePage,
                                                           const Theme* theme) {
    const std::optional<FileVersion> version = VersionOf(path);
    if (!version)
        return CompileWordsFile(path, codePage, theme, tuning_);
    Key key{path, codePage, *version, LooksOf(theme)};
    // Conversions that need the same language wait for its one compilation.
    std::lock_guard lock(mutex_);
    if (const auto known = languages_.find(key); known != languages_.end())
        return known->second;
    auto language = CompileWordsFile(path, codePage, theme, tuning_);
    if (!language)
        return nullptr;
    if (languages_.size() >= kMaxKeptLanguages)
        languages_.clear();
    return languages_[std::move(key)] = std::move(language);
}

}  // namespace tintora
