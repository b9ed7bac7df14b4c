// Formatting the rule costs for the terminal.
#include "app/profile_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/translation.h"

namespace tintora {
namespace {

constexpr size_t kShownRuleUnits = 70;

std::string Row(const RuleCost& cost) {
    std::wstring rule = cost.rule.substr(0, kShownRuleUnits);
    if (cost.rule.size() > kShownRuleUnits)
        rule += L"...";
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%9.3f %9zu %9zu ", cost.seconds * 1000, cost.matches,
                  cost.painted);
    return numbers + std::string(cost.category) + "  " + Encode(rule, "UTF-8") + "\n";
}

}  // namespace

std::string FormatProfile(const RuleProfile& profile, const std::string& source) {
    RuleProfile sorted = profile;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RuleCost& a, const RuleCost& b) { return a.seconds > b.seconds; });
    double total = 0;
    for (const RuleCost& cost : sorted)
        total += cost.seconds;
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.3f", total * 1000);
    std::string text = TrFormat("profile of %1% (%2% ms in %3% rules)",
                                {source, milliseconds, std::to_string(sorted.size())}) +
                       "\n" + Tr("       ms   matches   painted category  rule") + "\n";
    for (const RuleCost& cost : sorted)
        text += Row(cost);
    return text;
}

}  // namespace tintora
