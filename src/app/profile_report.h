// The --profile table: what each rule of a conversion cost, slowest first.
#pragma once

#include <chrono>
#include <string>

#include "engine/rule_profile.h"

namespace tintora {

// The wall-clock seconds of each stage of one conversion.
struct StageTimes {
    double reading = 0;   // the source's bytes, in text mode
    double widening = 0;  // the wide text and its paint records made ready
    double rules = 0;     // searching and painting
    double writing = 0;   // the output made and handed to its file or stream
    double placing = 0;   // the written file put in place
};

// Adds the time since the stage before (or since it was made) to the stage it is told, when it
// has somewhere to add it.
class StageTimer {
  public:
    explicit StageTimer(StageTimes* times) : times_(times) {}
    void Finished(double StageTimes::*stage);

  private:
    StageTimes* times_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The time of each stage on one line, then one line per rule: seconds, matches, painted
// characters, category and the rule (UTF-8, cut at 70 characters), under a heading naming the
// source.
std::string FormatProfile(const RuleProfile& profile, const StageTimes& stages,
                          const std::string& source);

}  // namespace tintora
