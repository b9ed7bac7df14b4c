// The straightforward engine, kept as the reference that the fast engine must match byte for
// byte: every rule compiled on its own and searched over the whole text, one full style record
// and one nesting counter per character, the fragment built as wide text and converted at the
// end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lang/rules.h"

namespace tintora::testing {

class ReferenceEngine {
  public:
    void LoadWordsFile(const std::string& path);
    void SetSource(std::string_view text);
    void Analyze();
    std::string WriteHtml();

    RuleSet rules;
    std::wstring source;
    std::vector<CharAttr> attrs;
    std::vector<int32_t> progress;  // every position reported, in order

  private:
    void ApplyRules(const std::vector<HighlightRule>& rules, int32_t units,
                    std::wstring_view delimiters);
    void ApplyIfZeroRules();
    void PaintIfZeroBlocks(const std::vector<int32_t>& charMarks);
    bool IsDelimited(size_t position, size_t length, std::wstring_view delimiters) const;
    void Paint(size_t start, size_t end, const TextStyle& style);
    void Report(int32_t units);

    int32_t position_ = 0;
};

// Loads, converts and writes in one go, as the batch road does.
std::string ReferenceConvert(const std::string& wordsPath, std::string_view sourceText);

}  // namespace tintora::testing
