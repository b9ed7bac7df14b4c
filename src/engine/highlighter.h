// CHighlighter: the conversion engine, one object per conversion.
//
// Use: construct, optionally set the callbacks, LoadWordsFile, SetSource, Analyze, then write
// the fragment (html/fragment_writer.h) and take it with GetHtml. Each rule category paints
// the per-character records over what earlier categories painted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/rules.h"

namespace tintora {

using ProgressCallback = std::function<void(int32_t position, int32_t total)>;
// Receives one narrow text in the process code page, ending in "\n".
using MessageCallback = std::function<void(const std::string& text)>;

// The characters that may stand around an accepted reserved word or number.
extern const std::wstring_view kWordDelimiters;
extern const std::wstring_view kNumberDelimiters;
extern const std::wstring_view kDirectiveDelimiters;

class CHighlighter {
public:
    ProgressCallback progressCallback;
    MessageCallback messageCallback;

    // Appends the rules of a words file; reports "<path>が開けません。" when it cannot be read.
    void LoadWordsFile(const std::string& path);
    // Takes the source up to its first NUL byte, framed by one space and one line feed.
    bool SetSource(std::string_view text);
    // Numbers, reserved words, regular expressions, preprocessor blocks: the later paints last.
    void Analyze();
    // The written fragment in the process code page.
    std::string GetHtml() const;

    // Adds units of work done and tells the progress callback.
    void ReportProgress(int32_t units);

    // The category steps, in the order Analyze runs them.
    void ApplyNumberRules();
    void ApplyWordRules();
    void ApplyRegexRules();
    void ApplyIfZeroRules();

    // Copies currentStyle into attrs[position, position + length).
    void Paint(size_t position, size_t length);
    void PaintRange(size_t start, size_t end);
    // True when no matched character is marked as a comment and the neighbours are delimiters.
    bool IsDelimitedMatch(size_t position, size_t length, std::wstring_view delimiters) const;

    RuleSet rules;
    std::wstring source;  // one space, the widened input, one line feed
    std::wstring html;    // the fragment, once written
    std::vector<CharAttr> attrs;
    std::vector<int32_t> charMarks;  // #if nesting depth per unit
    std::vector<int32_t> ifPositions;
    std::vector<int32_t> endifPositions;
    uint32_t defaultColour = 0;
    int32_t progressPosition = 0;
    TextStyle currentStyle;

private:
    enum class Acceptance { Delimited, Anywhere };
    struct CategoryStep {
        std::string_view compilePrefix;
        std::string_view searchPrefix;
        int32_t units;
        Acceptance acceptance;
        std::wstring_view delimiters;
    };

    void ApplyRule(const HighlightRule& rule, const CategoryStep& step);
    // Composes prefix + rule text + "\n" in the process code page for the message callback.
    void ReportMessage(std::string_view utf8Prefix, const std::wstring& ruleText) const;

    void RecordDirectives(const std::wstring& pattern, std::vector<int32_t>& positions,
                          size_t offsetAfterMatch, std::string_view searchPrefix);
    void PairIfBlocks();
    void PaintIfZeroBlocks();
    size_t FindElseOfBlock(size_t blockStart, size_t blockEnd, int32_t blockLevel) const;
};

}  // namespace tintora
