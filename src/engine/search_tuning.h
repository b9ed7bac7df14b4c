// The thresholds at which the searches change strategy, and the limits they keep. Every one
// has a default measured to be fast on real code; tests lower them so that each hand-over
// between strategies runs on small texts.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tintora {

struct SearchTuning {
    // Compiling to machine code costs more than a small text's whole search, so a pattern is
    // compiled once the texts it searched add up to this many units: at once for a large text,
    // after a few files of a run for small ones.
    size_t unitsBeforeCompiling = 32 * 1024;
    // The compiled matcher's limit on the steps of one match, far below the reference
    // library's own (at least 100 million states per search, over all of its attempts), so
    // that a search the compiled matcher finishes is one the reference finishes too. Past it
    // the compiled matcher gives up and the reference searches on from where it stopped.
    uint32_t compiledMatchLimit = 10'000'000;
    // A search gives up once it has run far longer than any sound rule needs for the text:
    // this long plus a microsecond per unit. The clock is read once per clockMatches matches.
    std::chrono::steady_clock::duration searchBudget = std::chrono::seconds(5);
    size_t clockMatches = 256;

    // With more first units than this, trying each place the pattern's own way is as fast as
    // finding the places where one of them stands.
    size_t mostFirstUnits = 24;
    // Where the places tried stand closer together than leastUnitsPerAttempt on average, once
    // the search has come this far, the library's own search takes over.
    size_t unitsBeforeJudgingAttempts = size_t{1} << 16;
    size_t leastUnitsPerAttempt = 12;
    // A line-local lexer stops jumping to the lines where a match can begin when the jumps
    // pass over fewer than leastUnitsPerJump units on average after this many.
    size_t jumpsBeforeJudging = 256;
    size_t leastUnitsPerJump = 256;
    // The test of the unit after a first unit is dropped when, after this many tests, fewer
    // than one in mostTestsPerFail passed over an attempt.
    size_t secondTestsBeforeJudging = 4096;
    size_t mostTestsPerFail = 8;
    // Finding each of a few first units by itself gives way to looking at every unit when the
    // finds pass over fewer than leastUnitsPerFind units on average, once this far.
    size_t unitsBeforeJudgingFinds = size_t{1} << 14;
    size_t leastUnitsPerFind = 32;

    // Until the texts searched add up to this many units (a few small files), a keyword pass
    // looks each token up among its words: that costs less than building the trie.
    size_t unitsWorthTrie = 64 * 1024;

    // Below this many units the searches run on the painting's own thread.
    size_t unitsWorthThreads = size_t{1} << 16;
    // How far the searches may run ahead of the painting, in tasks: the matches of rules not
    // yet painted are held in memory. Four kept a worker waiting behind a slow rule's search
    // in YAML and CSS, 3-10 % of their time.
    size_t lookahead = 8;
    // A rule with more matches than one per this many units (and keptMatchesBeyond more) keeps
    // none and is searched again while painting, so a rule that matches nearly everywhere
    // holds little memory.
    size_t unitsPerKeptMatch = 8;
    size_t keptMatchesBeyond = 1024;
};

// The tuning every search uses unless it is given another.
inline constexpr SearchTuning kDefaultTuning{};

}  // namespace tintora
