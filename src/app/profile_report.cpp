// Formatting the rule costs for the terminal.
#include "app/profile_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// Measures the stages of a conversion and lays out the profile as text. A StageTimer adds elapsed
// time to the fields of a StageTimes, and FormatProfile later prints those sums above one Row per
// rule. Times are kept in seconds and turned into milliseconds only when formatted.
constexpr size_t kShownRuleUnits = 70;

// A rule of 70 units is shown whole; one of 71 is cut to 70 and gets "...". The three number
// columns are 9 wide to line up with the heading in FormatProfile.
std::string Row(const RuleCost& cost) {
    std::wstring rule = cost.rule.substr(0, kShownRuleUnits);
    if (cost.rule.size() > kShownRuleUnits)
        rule += L"...";
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%9.3f %9zu %9zu ", cost.seconds * 1000, cost.matches,
                  cost.painted);
    return numbers + std::string(cost.category) + "  " + Encode(rule, "UTF-8") + "\n";
}

// Milliseconds with three decimals.
std::string Milliseconds(double seconds) {
    // For example, 0.0123456 seconds becomes "12.346".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1000);
    return text;
}

}  // namespace

void StageTimer::Finished(double StageTimes::*stage) {
    // One clock reading ends this stage and starts the next, so no time falls between them.
    const auto now = std::chrono::steady_clock::now();
    if (times_)
        times_->*stage += std::chrono::duration<double>(now - last_).count();
    // The start moves on even without a StageTimes to fill.
    last_ = now;
}

std::string FormatProfile(const RuleProfile& profile, const StageTimes& stages,
                          const std::string& source) {
    // Sorted as a copy, since the caller's profile is const; rules of equal cost keep their order.
    RuleProfile sorted = profile;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RuleCost& a, const RuleCost& b) { return a.seconds > b.seconds; });
    // This total sums the rules' own times, separately from the "rules" stage printed below it.
    double total = 0;
    for (const RuleCost& cost : sorted)
        total += cost.seconds;
    std::string text = TrFormat("profile of %1% (%2% ms in %3% rules)",
                                {source, Milliseconds(total), std::to_string(sorted.size())}) +
                       "\n" +
                       TrFormat(
                           "stages: reading %1% ms, widening %2% ms, rules %3% ms, writing "
                           "%4% ms, putting in place %5% ms",
                           {Milliseconds(stages.reading), Milliseconds(stages.widening),
                            Milliseconds(stages.rules), Milliseconds(stages.writing),
                            Milliseconds(stages.placing)}) +
                       "\n" + Tr("       ms   matches   painted category  rule") + "\n";
    for (const RuleCost& cost : sorted)
        text += Row(cost);
    return text;
}

}  // namespace tintora
