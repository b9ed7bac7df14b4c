// Recognises the common keyword pattern \b(?:if|else|u?int(?:8|16)_t)\b: word boundaries around
// a finite set of words made only of word characters, optionally as \b(?i:...)\b, and
// optionally followed by a look-ahead that refuses some characters after the word:
// \b(?:if|fi)\b(?![.-]).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// The words such a pattern matches, or nullopt when the pattern is not of that form (or names
// too many words). Only ASCII letters, digits and "_", literal characters, (?:...) and (...)
// groups, "|" and a greedy "?" may stand between the two \b.
//
// Between word boundaries at most one of the words can match at a position, and matches of
// different words cannot overlap, so the pattern's matches are exactly the occurrences of the
// words with a non-word character (or the text's end) on both sides, and not followed by one of
// notFollowedBy.
struct WordSet {
    std::vector<std::wstring> words;
    bool ignoreCase = false;     // the words were written inside (?i:...)
    std::wstring notFollowedBy;  // the characters of a closing (?![...]), compared exactly

    bool operator==(const WordSet&) const = default;
};

std::optional<WordSet> BoundedWordSetOfPattern(std::wstring_view pattern);

}  // namespace tintora
