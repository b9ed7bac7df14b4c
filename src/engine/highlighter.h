// CHighlighter: the conversion engine, one object per conversion.
//
// Use: construct with a compiled language, optionally set the code page, the progress count,
// the failure callback and the profile, then SetSource and Analyze. The paint records (attrs)
// then hold the style of every unit of source, ready for a writer (html/). Each rule category
// paints over what earlier categories painted; within a category the later rule wins.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/paint_records.h"
#include "engine/progress.h"
#include "engine/rule_profile.h"
#include "lang/rules.h"
#include "lang/words_file_parser.h"
#include "platform/code_page.h"

namespace tintora {

class CompiledLanguage;
class RuleSearches;

// A rule whose expression could not be compiled, or whose search failed; the conversion goes
// on without the rest of its matches.
struct RuleFailure {
    RuleCategory category = RuleCategory::None;
    bool whileSearching = false;  // false: while compiling
    const std::wstring& rule;     // the rule's text
};
using RuleFailureCallback = std::function<void(const RuleFailure& failure)>;

class CHighlighter {
  public:
    // Converts with language; null converts with no rules at all.
    explicit CHighlighter(std::shared_ptr<const CompiledLanguage> language = nullptr);

    // The code page of the source text; the process code page unless set.
    std::string codePage = AnsiCodePage();
    // When set, counts the units of each rule as it is done (and the #if step's ten).
    ConversionProgress* progress = nullptr;
    // When set, receives each rule that fails.
    RuleFailureCallback failureCallback;
    // When set, receives the cost of every rule as the analysis runs.
    RuleProfile* profile = nullptr;
    // The style of unpainted text.
    uint32_t defaultColour = 0;

    // Takes the source up to its first NUL byte, framed by one space and one line feed.
    bool SetSource(std::string_view text);
    // Numbers, reserved words, regular expressions, preprocessor blocks: the later paints last.
    void Analyze();
    // Frees the widened source and its paint, which only the writer still reads; a large
    // conversion does it before the writer joins its halves.
    void ReleaseSource();

    const RuleSet& rules() const;
    const std::shared_ptr<const CompiledLanguage>& language() const { return language_; }

    std::wstring source;  // one space, the widened input, one line feed
    PaintRecords attrs;   // one record per unit of source

    // The category steps that search, in the order Analyze runs them; each paints the matches
    // that searches found for its rules, taking them in rule order from nextRule on.
    void ApplyNumberRules(RuleSearches& searches, size_t& nextRule);
    void ApplyWordRules(RuleSearches& searches, size_t& nextRule);
    void ApplyRegexRules(RuleSearches& searches, size_t& nextRule);
    // The last step: blocks switched off by a preprocessor condition (engine/if_zero_blocks.h).
    void ApplyIfZeroRules();

  private:
    struct CategoryStep;
    void PaintFound(const HighlightRule& rule, const CategoryStep& step, RuleSearches& searches,
                    size_t& nextRule);
    // Returns the matches found and the characters painted.
    std::pair<size_t, size_t> SearchAndPaint(const HighlightRule& rule, size_t index,
                                             const CategoryStep& step);
    // Paints one match of rule where the step accepts it; returns the characters painted.
    size_t PaintMatch(const HighlightRule& rule, const CategoryStep& step, size_t position,
                      size_t length);
    void Advance(int32_t units);
    void ReportFailure(const CategoryStep& step, bool whileSearching,
                       const HighlightRule& rule) const;

    std::shared_ptr<const CompiledLanguage> language_;
};

}  // namespace tintora
