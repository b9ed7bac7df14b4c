// Which patterns the compiled matcher reads exactly as the reference library does.
//
// Both libraries speak Perl syntax, but not the same dialect: \< is a word start to one and a
// plain < to the other, \Z and \v differ, POSIX classes fold case differently, and so on. A
// pattern is portable when it uses only constructs whose meaning both share on every text:
// literals, the ASCII classes \d \w \s and their opposites, bracket classes, groups of every
// common kind, quantifiers, back-references \1..\9, \b \A \z \K \G, (*SKIP) and (*F), and
// the flag i, each where the two libraries agree on it. Anything else stays with the reference
// library.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pattern_tree.h"

namespace tintora {

struct PatternShape {
    bool portable = false;
    // The pattern uses ^ or $, whose line ends the two libraries count differently: the
    // reference also ends lines at \r, \f, U+0085, U+2028 and U+2029.
    bool usesLineEnds = false;
    // The pattern has none of the constructs around which the compiled matcher's start-of-match
    // optimizations are known to skip real matches: atomic groups, lazy or possessive repeats,
    // backtracking verbs, and branches that can match nothing.
    bool startOptimizable = false;
    // \G, which is where the search started.
    bool usesSearchStart = false;
    // Where each (*SKIP)(*F) of a lexer's branch stands: offset and length in the pattern.
    std::vector<std::pair<size_t, size_t>> skipVerbs;
};

PatternShape ExaminePattern(const PatternTree& tree);
PatternShape ExaminePattern(std::wstring_view pattern);

// How a text ends its lines, to the two libraries.
enum class TextLineEnds {
    // With \n alone, which both count.
    kLineFeeds,
    // Also with \f, U+0085, U+2028 or U+2029, which the compiled matcher counts too when told
    // to count Unicode's line ends; the text holds no \r (the two pair it with \n differently),
    // no \v (a line end to that matcher only) and no unit beyond U+FFFF that the reference takes
    // for one of them (it compares their low sixteen bits).
    kUnicode,
    // With line ends that only the reference counts: a pattern that uses line ends must not
    // be searched by the compiled matcher there.
    kReferenceOnly,
};
TextLineEnds ReadLineEnds(std::wstring_view text);

}  // namespace tintora
