// What each rule of a conversion cost, for words-file authors (--profile).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

struct RuleCost {
    std::string_view category;  // "number", "words", "regularexpression", "#if_0"
    std::wstring rule;          // the rule's pattern as the engine searches it
    double seconds = 0;         // its search; a search shared by several rules is split evenly
    size_t matches = 0;
    size_t painted = 0;  // characters it painted (later rules may paint over them)
};

using RuleProfile = std::vector<RuleCost>;

}  // namespace tintora
