// The highlighter's life cycle: loading, source preparation, the analysis order, messages.
#include "engine/highlighter.h"

#include "lang/words_file_parser.h"
#include "platform/code_page.h"
#include "platform/memory.h"

namespace tintora {

void CHighlighter::LoadWordsFile(const std::string& path) {
    if (!tintora::LoadWordsFile(path, rules, wordsCodePage))
        ReportMessage(path + "が開けません。", L"");
}

bool CHighlighter::SetSource(std::string_view text) {
    source.clear();
    ReserveLarge(source, text.size() + 2);
    source = L" ";
    AppendToWide(text, source, codePage);
    source += L'\n';
    attrs.Reset(source.size(), TextStyle{.colour = defaultColour});
    return true;
}

void CHighlighter::Analyze() {
    {
        RuleSearches searches(rules, source);
        size_t nextRule = 0;
        ApplyNumberRules(searches, nextRule);
        ApplyWordRules(searches, nextRule);
        ApplyRegexRules(searches, nextRule);
    }
    ApplyIfZeroRules();
}

void CHighlighter::ReportProgress(int32_t units) {
    progressPosition += units;
    if (progressCallback)
        progressCallback(progressPosition, rules.progressTotal);
}

void CHighlighter::ReportMessage(std::string_view utf8Prefix, const std::wstring& ruleText) const {
    if (!messageCallback)
        return;
    const std::wstring message = Decode(utf8Prefix, "UTF-8") + ruleText;
    messageCallback(Encode(std::wstring_view(message).substr(0, message.find(L'\0')), codePage) +
                    "\n");
}

}  // namespace tintora
