// Planning and running the rule searches.
#include "engine/rule_searches.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>

#include "engine/literal_search.h"
#include "engine/word_set_pattern.h"

namespace tintora {
namespace {

size_t WorkerCount() {
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

// Adds an occurrence of one of a rule's words, found in the order of the text, unless a refused
// character follows it or it overlaps the rule's previous match. Occurrences only overlap in a
// run of joined words, where one ends with another (end-of-page, page); the pattern's search
// takes the leftmost and resumes behind it.
void Keep(RuleMatches& result, uint32_t position, size_t length, std::wstring_view text,
          std::wstring_view refusedAfter) {
    const size_t after = position + length;
    if (after < text.size() && refusedAfter.find(text[after]) != std::wstring_view::npos)
        return;
    auto& matches = result.matches;
    if (!matches.empty() && position < matches.back().first + matches.back().second)
        return;
    matches.emplace_back(position, static_cast<uint32_t>(length));
}

std::vector<const HighlightRule*> Pointers(const std::vector<HighlightRule>& rules) {
    std::vector<const HighlightRule*> pointers;
    for (const HighlightRule& rule : rules)
        pointers.push_back(&rule);
    return pointers;
}

}  // namespace

SearchPlan::SearchPlan(const RuleSet& rules, const SearchTuning& tuning) : tuning_(tuning) {
    // Reserved words and numbers are nearly always plain text; keyword rules of the form
    // \b(?:...)\b match the occurrences of their words between non-word characters.
    const auto oneWord = [](const std::optional<std::wstring>& word) -> std::optional<WordSet> {
        if (word)
            return WordSet{{*word}, false, {}, {}};
        return std::nullopt;
    };
    const WordsOfRule plainWord = [&](const HighlightRule& rule) {
        return oneWord(rule.plainWord);
    };
    const WordsOfRule literalNumber = [&](const HighlightRule& rule) {
        return oneWord(LiteralOfPattern(rule.text));
    };
    const WordsOfRule wordSet = [](const HighlightRule& rule) {
        return BoundedWordSetOfPattern(rule.text);
    };
    std::vector<const HighlightRule*> regexRules;
    for (const auto& group : rules.regexGroups) {
        for (const HighlightRule& rule : group)
            regexRules.push_back(&rule);
    }
    PlanCategory(Pointers(rules.numberRules), literalNumber,
                 [](wchar_t c) { return kNumberDelimiters.Contains(c); });
    PlanCategory(Pointers(rules.wordRules), plainWord,
                 [](wchar_t c) { return kWordDelimiters.Contains(c); });
    PlanCategory(regexRules, wordSet, [](wchar_t c) { return !IsRegexWordChar(c); });
}

size_t SearchPlan::AddTask(Task task) {
    for (const size_t rule : task.rules)
        taskOfRule_[rule] = tasks_.size();
    tasks_.push_back(std::move(task));
    return tasks_.size() - 1;
}

// wordsOf gives a rule's words, or nullopt for a rule searched on its own.
void SearchPlan::PlanCategory(const std::vector<const HighlightRule*>& list,
                              const WordsOfRule& wordsOf,
                              const std::function<bool(wchar_t)>& isDelimiter) {
    const size_t firstPass = passes_.size();
    std::vector<size_t> taskOfPass;  // of the passes from firstPass on
    const auto passFor = [&](const WordSet& words) -> size_t {
        for (size_t p = firstPass; p < passes_.size(); ++p) {
            if (passes_[p].ignoreCase == words.ignoreCase && passes_[p].joiners == words.joiners)
                return p;
        }
        passes_.push_back(LiteralPass{
            words.ignoreCase,
            words.joiners,
            LiteralMatcher(words.ignoreCase ? RegexFoldCase : nullptr, tuning_.unitsWorthTrie),
            isDelimiter,
            {},
            {}});
        taskOfPass.push_back(AddTask({passes_.size() - 1, {}}));
        return passes_.size() - 1;
    };
    for (const HighlightRule* rule : list) {
        const size_t index = patterns_.size();
        patterns_.push_back(std::make_unique<const CompiledPattern>(rule->text, tuning_));
        taskOfRule_.push_back(0);
        if (auto words = wordsOf(*rule)) {
            const size_t p = passFor(*words);
            LiteralPass& pass = passes_[p];
            for (const std::wstring& word : words->words) {
                const size_t id = pass.matcher.Add(word);
                pass.rulesOfWord.resize(std::max(pass.rulesOfWord.size(), id + 1));
                pass.rulesOfWord[id].push_back(pass.wordRules.size());
            }
            pass.wordRules.push_back({index, words->notFollowedBy});
            const size_t task = taskOfPass[p - firstPass];
            tasks_[task].rules.push_back(index);
            taskOfRule_[index] = task;
        } else {
            AddTask({std::nullopt, {index}});
        }
    }
}

RuleSearches::RuleSearches(const SearchPlan& plan, const std::wstring& source)
    : plan_(plan), source_(source) {
    results_.resize(plan_.RuleCount());
    seconds_.resize(plan_.RuleCount());
    taskDone_.assign(plan_.tasks_.size(), false);
    // Positions beyond 32 bits would not fit the match records.
    if (source_.size() >= UINT32_MAX) {
        LeaveSearchesToPainting();
        return;
    }
    // A small text is searched faster than threads start; without workers, Take searches.
    if (source_.size() < plan_.tuning().unitsWorthThreads)
        return;
    try {
        for (size_t i = 0; i < WorkerCount() && i < plan_.tasks_.size(); ++i)
            workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer workers (or none) than wished; the searches still all run.
    }
}

// The painting then searches each rule itself, just before painting it.
void RuleSearches::LeaveSearchesToPainting() {
    for (RuleMatches& result : results_)
        result.complete = false;
    taskDone_.assign(plan_.tasks_.size(), true);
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
        while (!taskDone_[plan_.taskOfRule_[index]])
            RunTask(nextTask_++);
        return results_[index];
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return taskDone_[plan_.taskOfRule_[index]]; });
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

void RuleSearches::RunPass(const SearchPlan::LiteralPass& pass) {
    const auto hits = pass.joiners.empty()
                          ? pass.matcher.FindDelimited(source_, pass.isDelimiter)
                          : pass.matcher.FindRunEnds(source_, pass.isDelimiter, pass.joiners);
    for (const auto& [position, id] : hits) {
        for (const size_t r : pass.rulesOfWord[id]) {
            const auto& wordRule = pass.wordRules[r];
            Keep(results_[wordRule.rule], position, pass.matcher.Length(id), source_,
                 wordRule.refusedAfter);
        }
    }
}

void RuleSearches::RunAlone(size_t rule) {
    RuleMatches& result = results_[rule];
    const SearchTuning& tuning = plan_.tuning();
    const size_t limit = source_.size() / tuning.unitsPerKeptMatch + tuning.keptMatchesBeyond;
    result.outcome =
        ForEachMatch(plan_.PatternOf(rule), searchText_, [&](size_t position, size_t length) {
            if (!result.complete)
                return;
            if (result.matches.size() >= limit) {
                result.complete = false;
                result.matches = {};
                return;
            }
            result.matches.emplace_back(static_cast<uint32_t>(position),
                                        static_cast<uint32_t>(length));
        });
}

// Runs one search task and marks it done. A task that fails (out of memory, say) leaves its
// rules to be searched again while painting.
void RuleSearches::RunTask(size_t task) {
    const auto start = std::chrono::steady_clock::now();
    const SearchPlan::Task& planned = plan_.tasks_[task];
    try {
        if (planned.pass)
            RunPass(plan_.passes_[*planned.pass]);
        else
            RunAlone(planned.rules.front());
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
    return released_ < plan_.taskOfRule_.size()
               ? plan_.taskOfRule_[released_] + plan_.tuning().lookahead
               : plan_.tasks_.size();
}

void RuleSearches::Work() {
    for (;;) {
        size_t task;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                return stopping_ || nextTask_ >= plan_.tasks_.size() || nextTask_ < Window();
            });
            if (stopping_ || nextTask_ >= plan_.tasks_.size())
                return;
            task = nextTask_++;
        }
        RunTask(task);
        changed_.notify_all();
    }
}

}  // namespace tintora
