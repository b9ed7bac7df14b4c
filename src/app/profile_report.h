// The --profile table: what each rule of a conversion cost, slowest first.
#pragma once

#include <string>

#include "engine/rule_profile.h"

namespace tintora {

// One line per rule: seconds, matches, painted characters, category and the rule (UTF-8, cut
// at 70 characters), under a heading naming the source.
std::string FormatProfile(const RuleProfile& profile, const std::string& source);

}  // namespace tintora
