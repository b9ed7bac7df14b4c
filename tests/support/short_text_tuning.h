// Search thresholds lowered to the size of the short texts that fuzzers and random tests make,
// so that every hand-over between the ways of searching happens within them.
#pragma once

#include "engine/search_tuning.h"

namespace tintora::testing {

inline SearchTuning ShortTextTuning() {
    SearchTuning tuning;
    tuning.unitsBeforeCompiling = 0;
    // A match limit that backtracking reaches on such texts.
    tuning.compiledMatchLimit = 5000;
    tuning.unitsBeforeJudgingAttempts = 8;
    tuning.leastUnitsPerAttempt = 3;
    tuning.jumpsBeforeJudging = 2;
    tuning.leastUnitsPerJump = 8;
    tuning.secondTestsBeforeJudging = 4;
    tuning.mostTestsPerFail = 2;
    tuning.unitsBeforeJudgingFinds = 8;
    tuning.leastUnitsPerFind = 3;
    tuning.unitsWorthTrie = 0;
    tuning.unitsWorthThreads = 0;
    tuning.lookahead = 1;
    tuning.keptMatchesBeyond = 4;
    return tuning;
}

}  // namespace tintora::testing
