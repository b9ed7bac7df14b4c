// A conversion's progress: units of work announced before it starts and counted as they are
// done, reported to a callback after each step.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "lang/rules.h"

namespace tintora {

using ProgressCallback = std::function<void(int32_t position, int32_t total)>;

// Progress units of each kind of work, announced before a conversion and counted while it runs.
namespace progress_units {
inline constexpr int32_t kWordRule = 1;
inline constexpr int32_t kNumberRule = 5;
inline constexpr int32_t kRegexRule = 3;
inline constexpr int32_t kIfZeroRule = 1;
inline constexpr int32_t kIfZeroStep = 10;
inline constexpr int32_t kHtmlWriter = 5;
}  // namespace progress_units

// The units a rule set announces: one share per rule of each category.
int32_t ProgressUnitsOfRules(const RuleSet& rules);

// The count of one conversion, kept by whoever runs it: the steps only add what they did.
// Neither number is ever reset, so the last report of a whole conversion has position equal
// to total.
class ConversionProgress {
  public:
    explicit ConversionProgress(ProgressCallback callback = {}) : callback_(std::move(callback)) {}

    void Announce(int32_t units) { total_ += units; }
    // Adds units of work done and tells the callback.
    void Advance(int32_t units) {
        position_ += units;
        if (callback_)
            callback_(position_, total_);
    }
    int32_t position() const { return position_; }
    int32_t total() const { return total_; }

  private:
    ProgressCallback callback_;
    int32_t position_ = 0;
    int32_t total_ = 0;
};

}  // namespace tintora
