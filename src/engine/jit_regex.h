// Patterns compiled to machine code (PCRE2's JIT), for the searches that dominate a conversion.
// Only portable patterns (see portable_pattern.h) come here, and only through regex_search.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/first_units.h"
#include "engine/pattern_tree.h"
#include "engine/portable_pattern.h"
#include "engine/rule_matcher.h"
#include "engine/search_tuning.h"

struct pcre2_real_code_32;

namespace tintora {

class JitRegex {
  public:
    // Where the search tries the pattern; matcher_choice.cpp chooses.
    enum class Places {
        // Where the library's own search goes, with its start-of-match optimizations where
        // they are sound.
        kLibrary,
        // Only where one of the pattern's first units stands, and for a line-local lexer only
        // on the lines where a match can begin; the library's own search takes over where they
        // stand close.
        kFirstUnits,
        // Only at the line starts where one of its first units stands, past a leading run.
        kLineStarts,
    };

    // nullptr when the library does not compile the pattern or cannot turn it into machine code.
    // shape is what ExaminePattern found; places other than kLibrary need the pattern's first
    // units (FirstUnitsOf), and kLineStarts a pattern that BeginsAtLineStarts searched with \n
    // as the only line end. unicodeLineEnds: ^ and $ count Unicode's line ends too, for texts
    // of TextLineEnds::kUnicode; otherwise only \n.
    // tuning: where the search changes its way of finding the places to try, and its limits.
    static std::unique_ptr<const JitRegex> Compile(const PatternTree& tree,
                                                   const PatternShape& shape, Places places,
                                                   bool unicodeLineEnds = false,
                                                   const SearchTuning& tuning = kDefaultTuning);
    // Whether the library finds that every match of the pattern begins at the start of the
    // search (\A, say), compiled as Compile compiles it.
    static bool AnchoredByLibrary(std::wstring_view pattern, const PatternShape& shape);
    ~JitRegex();
    JitRegex(const JitRegex&) = delete;
    JitRegex& operator=(const JitRegex&) = delete;

    enum class Result { Done, Stopped, GaveUp };

    // Visits the matches in the order the reference library's grep visits them: left to right,
    // each search resuming where the previous match ended, and after an empty match first
    // trying for a non-empty one at the same place. GaveUp when a match took more steps than
    // the library allows (the matches visited so far are still the reference's first ones).
    // lineStarts: LineStartsOf(text), for a pattern that TriesOnlyAtLineStarts, when the caller
    // keeps it; otherwise the search finds them itself.
    Result ForEachMatch(std::wstring_view text, const MatchVisitor& onMatch,
                        const std::vector<size_t>* lineStarts = nullptr) const;

    // Whether the search tries the pattern only where one of its first units stands.
    bool TriesOnlyAtFirstUnits() const { return places_ != Places::kLibrary; }
    // Whether those places are only line starts.
    bool TriesOnlyAtLineStarts() const { return places_ == Places::kLineStarts; }
    // Whether those line starts are further only those where the unit past a leading run of
    // blanks or the like can begin the rest of a match.
    bool PassesOverLeadingRuns() const { return leadingRun_.has_value(); }
    // Whether those places are only on the lines where a match can begin.
    bool LexesOnlyLinesWithMatchUnits() const { return lineLocalMatchUnits_.has_value(); }

  private:
    class Search;

    JitRegex(pcre2_real_code_32* code, const SearchTuning& tuning) : code_(code), tuning_(tuning) {}
    pcre2_real_code_32* code_;
    const SearchTuning tuning_;
    Places places_ = Places::kLibrary;
    // For a pattern whose attempts all begin with a unit of a small set but which the library
    // must search without its own optimizations: the pattern compiled to make one attempt at a
    // given place, each (*SKIP)(*F) turned into a mark that ends the attempt there, so that the
    // search can try only where one of firstUnits_ stands (at each line start where one does,
    // however many units the set holds, when every attempt begins at a line start). Null for
    // the others.
    pcre2_real_code_32* attempt_ = nullptr;
    FirstUnits firstUnits_{};
    // What may follow each of firstUnits_ in an attempt that succeeds, when that narrows them.
    std::optional<SecondUnits> secondUnits_;
    // For such a pattern that opens with a run of units of one set: where, past that run, the
    // rest of a match can begin, so that the other line starts are passed over.
    std::optional<LeadingRun> leadingRun_;
    // For a lexer whose skipped tokens hold no \n (see LineLocalMatchUnits): where its matches
    // begin, so that the search lexes only the lines where one of these units stands.
    std::optional<FirstUnits> lineLocalMatchUnits_;
};

}  // namespace tintora
