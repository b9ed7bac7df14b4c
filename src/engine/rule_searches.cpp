// Running the rule searches of a text.
#include "engine/rule_searches.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <system_error>

namespace tintora {
namespace {

size_t WorkerCount() {
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

}  // namespace

RuleSearches::RuleSearches(const SearchPlan& plan, const std::wstring& source)
    : plan_(plan), source_(source) {
    results_.resize(plan_.RuleCount());
    seconds_.resize(plan_.RuleCount());
    taskDone_.assign(plan_.tasks().size(), false);
    // Positions beyond 32 bits would not fit the match records.
    if (source_.size() >= UINT32_MAX) {
        LeaveSearchesToPainting();
        return;
    }
    // A small text is searched faster than threads start; without workers, Take searches.
    if (source_.size() < plan_.tuning().unitsWorthThreads)
        return;
    try {
        for (size_t i = 0; i < WorkerCount() && i < plan_.tasks().size(); ++i)
            workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer workers (or none) than wished; the searches still all run.
    }
}

// The painting then searches each rule itself, just before painting it.
void RuleSearches::LeaveSearchesToPainting() {
    for (RuleMatches& result : results_)
        result.complete = false;
    taskDone_.assign(plan_.tasks().size(), true);
}

RuleSearches::~RuleSearches() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

const RuleMatches& RuleSearches::Take(size_t index) {
    if (workers_.empty()) {
        while (!taskDone_[plan_.TaskOf(index)])
            RunTask(nextTask_++);
        return results_[index];
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return taskDone_[plan_.TaskOf(index)]; });
    return results_[index];
}

void RuleSearches::Release(size_t index) {
    {
        std::lock_guard lock(mutex_);
        results_[index] = RuleMatches();
        released_ = std::max(released_, index + 1);
    }
    changed_.notify_all();
}

// Keeps the matches of the task's rules. A rule searched alone that matches more often than
// the tuning allows keeps none (the painting searches it again), and ends its search there.
void RuleSearches::Search(const SearchPlan::Task& task) {
    const SearchTuning& tuning = plan_.tuning();
    const size_t limit = task.shared
                             ? SIZE_MAX
                             : source_.size() / tuning.unitsPerKeptMatch + tuning.keptMatchesBeyond;
    const SearchPlan::Chosen chosen = plan_.MatcherFor(task.rules.front(), searchText_);
    const SearchOutcome outcome = chosen.matcher.Search(searchText_, [&](const Match& match) {
        RuleMatches& result = results_[task.rules[match.rule]];
        if (result.matches.size() >= limit) {
            result.complete = false;
            result.matches = {};
            return false;
        }
        result.matches.emplace_back(static_cast<uint32_t>(match.position),
                                    static_cast<uint32_t>(match.length));
        return true;
    });
    for (const size_t rule : task.rules)
        results_[rule].outcome = outcome;
}

// Runs one search task and marks it done. A task that fails (out of memory, say) leaves its
// rules to be searched again while painting.
void RuleSearches::RunTask(size_t task) {
    const auto start = std::chrono::steady_clock::now();
    const SearchPlan::Task& planned = plan_.tasks()[task];
    try {
        Search(planned);
    } catch (...) {
        for (const size_t rule : planned.rules)
            results_[rule] =
                RuleMatches{.outcome = SearchOutcome::Done, .matches = {}, .complete = false};
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    for (const size_t rule : planned.rules)
        seconds_[rule] = took.count() / static_cast<double>(planned.rules.size());
    std::lock_guard lock(mutex_);
    taskDone_[task] = true;
}

// Tasks start in order, at most SearchTuning::lookahead beyond the one the painting waits for.
size_t RuleSearches::Window() const {
    return released_ < plan_.RuleCount() ? plan_.TaskOf(released_) + plan_.tuning().lookahead
                                         : plan_.tasks().size();
}

void RuleSearches::Work() {
    for (;;) {
        size_t task;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                return stopping_ || nextTask_ >= plan_.tasks().size() || nextTask_ < Window();
            });
            if (stopping_ || nextTask_ >= plan_.tasks().size())
                return;
            task = nextTask_++;
        }
        RunTask(task);
        changed_.notify_all();
    }
}

}  // namespace tintora
