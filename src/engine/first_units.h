// The units a match attempt of a pattern can begin with, so that a search can pass over the
// places where no attempt can succeed without trying the pattern there.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pattern_tree.h"
#include "engine/search_tuning.h"
#include "engine/unit_scan.h"

namespace tintora {

// Which units an attempt can consume first, indexed by the unit's value; the last entry stands
// for itself and every value above it.
using FirstUnits = std::array<uint8_t, 256>;

// The first units of every attempt of a portable pattern (see portable_pattern.h) that can
// succeed, a (*SKIP) branch's included; nullopt when an attempt may succeed without consuming
// a unit, or when the pattern does not say enough to tell. Look-arounds and other assertions
// before the first consumed unit are passed over, so the set may hold more than it must, never
// less.
std::optional<FirstUnits> FirstUnitsOf(const PatternTree& tree);
std::optional<FirstUnits> FirstUnitsOf(std::wstring_view pattern);

// For each unit an attempt can begin with, indexed as FirstUnits, the units that can stand
// second in an attempt that succeeds, indexed the same way; the text's end may always follow.
using SecondUnits = std::array<std::bitset<256>, 256>;

// The second units of a portable pattern's attempts, as FirstUnitsOf reads the first (case
// ignored where the pattern ignores it, back-references to groups of one unit followed);
// nullopt when they tell nothing more than its first units do.
std::optional<SecondUnits> SecondUnitsOf(const PatternTree& tree);
std::optional<SecondUnits> SecondUnitsOf(std::wstring_view pattern);

// Whether second may stand after first in an attempt (second: the unit after first, if any).
inline bool MayFollow(const SecondUnits& units, wchar_t first, wchar_t second) {
    const auto index = [&](wchar_t unit) {
        return std::min<size_t>(static_cast<uint32_t>(unit), units.size() - 1);
    };
    return units[index(first)][index(second)];
}

// For a lexer, a pattern with branches of the form TOKEN(*SKIP)(*F) (skipVerbs, as
// ExaminePattern finds them) beside the others: the first units of its matches, which only the
// other branches make, when no skipped token can hold a \n. Such a lexer starts afresh at each
// line start, so its search may pass over the lines where none of these units stands. nullopt
// for other patterns, or when a match may consume no unit.
std::optional<FirstUnits> LineLocalMatchUnits(
    const PatternTree& tree, const std::vector<std::pair<size_t, size_t>>& skipVerbs);
std::optional<FirstUnits> LineLocalMatchUnits(
    std::wstring_view pattern, const std::vector<std::pair<size_t, size_t>>& skipVerbs);

// How many of the units below the last entry the set holds.
size_t CountFirstUnits(const FirstUnits& units);

// Whether the set holds unit.
inline bool HoldsUnit(const FirstUnits& units, wchar_t unit) {
    return units[std::min<uint32_t>(static_cast<uint32_t>(unit), units.size() - 1)] != 0;
}

// Whether every attempt of a portable pattern begins at a line start: each of its branches
// opens with ^, or with a group whose branches all do (flag groups aside).
bool BeginsAtLineStarts(const PatternTree& tree);
bool BeginsAtLineStarts(std::wstring_view pattern);

// For a pattern that opens with ^ and then a repeat that may take none of one ASCII unit set
// (^[ \t]* and the like): that set, and the units the rest of the pattern begins with, which
// are none of the set. An attempt at a line start can then succeed only where the first unit
// past the run of the set's units is one of the rest's first units. nullopt for other patterns,
// or when the rest may consume nothing.
struct LeadingRun {
    FirstUnits run;
    FirstUnits rest;
};
std::optional<LeadingRun> LeadingRunOf(const PatternTree& tree);
std::optional<LeadingRun> LeadingRunOf(std::wstring_view pattern);

// Where the lines of a text begin: at 0 and after each \n, its end included when a \n ends it.
std::vector<size_t> LineStartsOf(std::wstring_view text);

// Finds, in a text, the places where a unit of a set stands, left to right.
class FirstUnitFinder {
  public:
    // tuning: when finding each unit by itself gives way to a UnitScan.
    FirstUnitFinder(const FirstUnits& units, std::wstring_view text,
                    const SearchTuning& tuning = kDefaultTuning);

    // The first place from at on where a unit of the set stands, or the text's size. at never
    // goes back from one call to the next.
    size_t Next(size_t at);

  private:
    // The first place from at on where unit stands, or the text's size.
    size_t Find(wchar_t unit, size_t at);
    // The same for the whole set, looking up each unit of the text in it.
    size_t LookUp(size_t at) const;

    const FirstUnits& units_;
    std::wstring_view text_;
    const SearchTuning& tuning_;
    // A set of a few units below the last entry is looked for unit by unit (the library's find
    // is wmemchr), which is several times faster than looking up each unit of the text: each with
    // the place it stands next, from where the search has come to. Where they stand close
    // together, the finder goes on with a UnitScan instead.
    std::wstring listed_;
    std::vector<size_t> nextPlaces_;
    size_t finds_ = 0;
    std::optional<UnitScan> dense_;
};

}  // namespace tintora
