// The highlighter's life cycle: loading, source preparation, the analysis order, messages.
#include "engine/highlighter.h"

#include "platform/code_page.h"
#include "platform/memory.h"
#include "platform/translation.h"

namespace tintora {

int32_t ProgressUnitsOfRules(const RuleSet& rules) {
    size_t regexRules = 0;
    for (const auto& group : rules.regexGroups)
        regexRules += group.size();
    const auto units = [](size_t count, int32_t each) {
        return static_cast<int32_t>(count) * each;
    };
    return units(rules.wordRules.size(), progress_units::kWordRule) +
           units(rules.numberRules.size(), progress_units::kNumberRule) +
           units(regexRules, progress_units::kRegexRule) +
           units(rules.ifZeroRules.size(), progress_units::kIfZeroRule);
}

void CHighlighter::UseLanguage(std::shared_ptr<const CompiledLanguage> compiled,
                               const std::string& path) {
    if (!compiled) {
        ReportMessage(TrFormat("The words file %1% cannot be opened.", {path}), L"");
        return;
    }
    language = std::move(compiled);
    progressTotal += language->ProgressUnits();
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

void CHighlighter::ReleaseSource() {
    std::wstring().swap(source);
    attrs = PaintRecords();
}

void CHighlighter::Analyze() {
    {
        RuleSearches searches(language->plan(), source);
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
        progressCallback(progressPosition, progressTotal);
}

void CHighlighter::ReportMessage(std::string_view utf8Prefix, const std::wstring& ruleText) const {
    if (!messageCallback)
        return;
    const std::wstring message = Decode(utf8Prefix, "UTF-8") + ruleText;
    messageCallback(Encode(std::wstring_view(message).substr(0, message.find(L'\0')), codePage) +
                    "\n");
}

}  // namespace tintora
