// Rules that paint the rest of each line opening with a few given units, such as a diff's
// added lines (^[+>][^\n]*): on a text whose only line end is \n, each line start tells at once
// whether such a rule matches there, and the next line start where its match ends.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/rule_matcher.h"

namespace tintora {

class LineRestRule final : public RuleMatcher {
  public:
    // The rule of a pattern ^P[^\n]*, where P is one or more single units, each a printable
    // ASCII character (escaped where it is an operator) or a bracket class of them and their
    // ranges; nullopt for any other pattern.
    static std::optional<LineRestRule> Of(std::wstring_view pattern);

    // Visits the matches in a text whose only line end is \n, left to right, as the reference
    // library's grep finds them. It reads each line start once and never backtracks, so it needs
    // no time budget.
    SearchOutcome Search(const SearchText& text, const MatchVisitor& onMatch) const override;

  private:
    using UnitSet = std::bitset<128>;
    explicit LineRestRule(std::vector<UnitSet> prefix) : prefix_(std::move(prefix)) {}

    // Whether the prefix stands at at.
    bool PrefixAt(std::wstring_view text, size_t at) const;

    std::vector<UnitSet> prefix_;  // the units allowed at each place of P
};

}  // namespace tintora
