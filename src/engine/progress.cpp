// The progress units of a rule set.
#include "engine/progress.h"

namespace tintora {

int32_t ProgressUnitsOfRules(const RuleSet& rules) {
    // Regex rules come in groups, so their sizes are summed first. Two word rules, one number
    // rule, regex groups of two and one, and four if-zero rules give 2 + 5 + 9 + 4 = 20.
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

}  // namespace tintora
