// The records a words file turns into: styles, rules and the mark-up pairs they refer to.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lang/roles.h"

namespace tintora {

// The style a rule gives its matches. Colours are 0x00BBGGRR (red in the low byte).
struct TextStyle {
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t isComment = 0;
    uint32_t colour = 0;
    int32_t tagPairId = 0;  // 0 for none, else a key of TagPairs
    // What the rule paints, for a theme and for the writers that name it (CSS classes). The
    // HTML fragment ignores it.
    Role role = Role::None;

    bool operator==(const TextStyle&) const = default;
};

// The per-character paint record carries exactly a rule's style.
using CharAttr = TextStyle;

struct HighlightRule {
    std::wstring text;  // the regular-expression source of the rule
    TextStyle style;    // with the role it paints
    // For a reserved word written as plain text (no pattern operator that its quoting leaves
    // standing): the word, which the rule matches exactly. nullopt for the other rules.
    std::optional<std::wstring> plainWord = std::nullopt;
};

// Tag-pair number to (start mark-up, end mark-up).
using TagPairs = std::map<int32_t, std::pair<std::wstring, std::wstring>>;

// Everything one words file contributes to a conversion. Loading only appends.
struct RuleSet {
    std::vector<HighlightRule> wordRules;
    std::vector<HighlightRule> numberRules;
    std::vector<HighlightRule> ifZeroRules;
    std::vector<std::vector<HighlightRule>> regexGroups;
    TagPairs tagPairs;  // numbered from 1 in the order the words file defines them
};

}  // namespace tintora
