// Recognises the common keyword pattern \b(?:if|else|u?int(?:8|16)_t)\b: word boundaries around
// a finite set of words made only of word characters, optionally as \b(?i:...)\b, and
// optionally followed by a look-ahead that refuses some characters after the word:
// \b(?:if|fi)\b(?![.-]). Also the form for words joined by a non-word character, as COBOL's
// \b(?i:working-storage|i-o(?:-control)?)(?![\w-]).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern_tree.h"

namespace tintora {

// The words such a pattern matches, or nullopt when the pattern is not of that form (or names
// too many words). Only ASCII letters, digits and "_", classes of them such as [1-5x],
// (?:...) and (...) groups, "|" and a greedy "?" may stand between the two \b.
//
// Between word boundaries at most one of the words can match at a position, and matches of
// different words cannot overlap, so the pattern's matches are exactly the occurrences of the
// words with a non-word character (or the text's end) on both sides, and not followed by one of
// notFollowedBy.
//
// In the joined form \b(?:...)(?![\w<joiners>]) the words may also hold the joiners (plain
// non-word characters), but begin and end with word characters. A match then ends where a run
// of word characters and joiners ends, so at most one word matches at a position, and the
// pattern's matches are the words that end such a run and begin where it begins or right after
// a joiner in it, the leftmost of each run.
struct WordSet {
    std::vector<std::wstring> words;
    bool ignoreCase = false;     // the words were written inside (?i:...)
    std::wstring notFollowedBy;  // the characters of a closing (?![...]), compared exactly
    std::wstring joiners;        // of the joined form; empty for the other

    bool operator==(const WordSet&) const = default;
};

std::optional<WordSet> BoundedWordSetOfPattern(const PatternTree& tree);
std::optional<WordSet> BoundedWordSetOfPattern(std::wstring_view pattern);

}  // namespace tintora
