// The searches of the number, reserved-word and regular-expression rules, run ahead of the
// painting on worker threads.
//
// A search reads only the source, never the paint, so every rule can be searched at the same
// time; the highlighter then takes the matches rule by rule, in rule order, and applies its
// tests and paint exactly as if it had searched each rule just before painting it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/rule_matcher.h"
#include "engine/search_plan.h"
#include "engine/search_text.h"

namespace tintora {

struct RuleMatches {
    SearchOutcome outcome = SearchOutcome::Done;
    std::vector<std::pair<uint32_t, uint32_t>> matches;  // position and length, left to right
    bool complete = true;  // false when the matches were not kept: search again to paint
};

// The searches of one text, run ahead of the painting on worker threads when the text is
// large.
class RuleSearches {
  public:
    RuleSearches(const SearchPlan& plan, const std::wstring& source);
    ~RuleSearches();
    RuleSearches(const RuleSearches&) = delete;
    RuleSearches& operator=(const RuleSearches&) = delete;

    // The matches of rule index, waiting for its search.
    const RuleMatches& Take(size_t index);
    // Frees the matches of rule index, letting the workers go further ahead.
    void Release(size_t index);
    // The time the search of rule index took; a search shared by several rules is split evenly
    // among them. Valid once Take has returned.
    double SearchSeconds(size_t index) const { return seconds_[index]; }

  private:
    void LeaveSearchesToPainting();
    size_t Window() const;
    void Work();
    void RunTask(size_t task);
    void Search(const SearchPlan::Task& task);

    const SearchPlan& plan_;
    const std::wstring& source_;
    const SearchText searchText_{source_};
    std::vector<RuleMatches> results_;  // per rule
    std::vector<double> seconds_;       // per rule
    std::vector<bool> taskDone_;
    size_t nextTask_ = 0;
    size_t released_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

}  // namespace tintora
