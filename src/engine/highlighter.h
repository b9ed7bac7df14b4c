// CHighlighter: the conversion engine, one object per conversion.
//
// Use: construct, optionally set the callbacks, UseLanguage (or LoadWordsFile), SetSource,
// Analyze, then write
// the fragment (html/fragment_writer.h) and take it with GetHtml. Each rule category paints
// over what earlier categories painted; within a category the later rule wins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/char_set.h"
#include "engine/compiled_language.h"
#include "engine/paint_records.h"
#include "engine/rule_profile.h"
#include "engine/rule_searches.h"
#include "lang/rules.h"
#include "platform/code_page.h"

namespace tintora {

using ProgressCallback = std::function<void(int32_t position, int32_t total)>;

// Progress units of each kind of work, announced while loading and reported while running.
namespace progress_units {
inline constexpr int32_t kWordRule = 1;
inline constexpr int32_t kNumberRule = 5;
inline constexpr int32_t kRegexRule = 3;
inline constexpr int32_t kIfZeroRule = 1;
inline constexpr int32_t kIfZeroStep = 10;
inline constexpr int32_t kHtmlWriter = 5;
}  // namespace progress_units

// The units a rule set announces: one share per rule of each category.
int32_t ProgressUnitsOfRules(const RuleSet& rules);
// Receives one narrow text in the conversion's code page, ending in "\n".
using MessageCallback = std::function<void(const std::string& text)>;

class CHighlighter {
  public:
    ProgressCallback progressCallback;
    MessageCallback messageCallback;
    // The code page of the source text, the fragment and the messages, and that of the words
    // file ("auto": found from the file). Both start as the process code page.
    std::string codePage = AnsiCodePage();
    std::string wordsCodePage = AnsiCodePage();
    // When set, receives the cost of every rule as the analysis runs.
    RuleProfile* profile = nullptr;

    // Converts with compiled, and announces its progress units; reports it when there
    // is none, the words file at path could not be read.
    void UseLanguage(std::shared_ptr<const CompiledLanguage> compiled, const std::string& path);
    // Uses the rules of the words file at path, read in wordsCodePage and compiled for this
    // conversion alone.
    void LoadWordsFile(const std::string& path) {
        UseLanguage(CompileWordsFile(path, wordsCodePage), path);
    }
    // Takes the source up to its first NUL byte, framed by one space and one line feed.
    bool SetSource(std::string_view text);
    // Numbers, reserved words, regular expressions, preprocessor blocks: the later paints last.
    void Analyze();
    // The written fragment in codePage.
    const std::string& GetHtml() const { return html; }
    // Frees the widened source and its paint, which only the writer still reads; a large
    // conversion does it before the writer joins its halves.
    void ReleaseSource();

    // Adds units of work done and tells the progress callback.
    void ReportProgress(int32_t units);
    // Composes prefix + rule text + "\n" in codePage for the message callback.
    void ReportMessage(std::string_view utf8Prefix, const std::wstring& ruleText) const;

    // The category steps, in the order Analyze runs them. The first three paint the matches
    // that searches found for their rules, taking them in rule order from nextRule on.
    void ApplyNumberRules(RuleSearches& searches, size_t& nextRule);
    void ApplyWordRules(RuleSearches& searches, size_t& nextRule);
    void ApplyRegexRules(RuleSearches& searches, size_t& nextRule);
    void ApplyIfZeroRules();

    // Copies currentStyle into the records of [position, position + length).
    void Paint(size_t position, size_t length) { PaintRange(position, position + length); }
    void PaintRange(size_t start, size_t end) { attrs.Fill(start, end, currentStyle); }
    // True when no matched character is marked as a comment and the neighbours are delimiters.
    bool IsDelimitedMatch(size_t position, size_t length, const CharSet& delimiters) const;

    // The rules, shared with every other conversion of the language.
    std::shared_ptr<const CompiledLanguage> language =
        std::make_shared<const CompiledLanguage>(RuleSet{});
    const RuleSet& rules() const { return language->rules(); }
    std::wstring source;  // one space, the widened input, one line feed
    std::string html;     // the fragment, once written
    PaintRecords attrs;
    std::vector<int32_t> ifPositions;     // the "#" of each accepted #if
    std::vector<int32_t> endifPositions;  // just behind each accepted #endif
    uint32_t defaultColour = 0;
    int32_t progressPosition = 0;
    // Announced by UseLanguage: the units of every rule, and the #if and writer steps, when the
    // words file could be read.
    int32_t progressTotal = 0;
    TextStyle currentStyle;
    // The steps the #if block search took (depth changes and #else candidates visited), so
    // that tests can bound its work by the number of directives.
    size_t ifZeroSteps = 0;

  private:
    struct CategoryStep;
    void PaintFound(const HighlightRule& rule, const CategoryStep& step, RuleSearches& searches,
                    size_t& nextRule);
    // Returns the matches found and the characters painted.
    std::pair<size_t, size_t> ApplyRule(const HighlightRule& rule, const CompiledPattern& pattern,
                                        const CategoryStep& step);

    void RecordDirectives(std::wstring_view directive, std::vector<int32_t>& positions,
                          size_t offsetAfterMatch);
    void PaintIfZeroBlocks();
};

}  // namespace tintora
