// The searches of the number, reserved-word and regular-expression rules, run ahead of the
// painting on worker threads.
//
// A search reads only the source, never the paint, so every rule can be searched at the same
// time; the highlighter then takes the matches rule by rule, in rule order, and applies its
// tests and paint exactly as if it had searched each rule just before painting it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/char_set.h"
#include "engine/literal_search.h"
#include "engine/regex_search.h"
#include "engine/word_set_pattern.h"
#include "lang/rules.h"

namespace tintora {

struct RuleMatches {
    SearchOutcome outcome = SearchOutcome::Done;
    std::vector<std::pair<uint32_t, uint32_t>> matches;  // position and length, left to right
    bool complete = true;  // false when the matches were not kept: search again to paint
};

// How the rules of a rule set are searched, decided once for every text: rules whose matches
// are occurrences of plain words between delimiters share one pass of a literal matcher (one
// for the words that ignore case, and one per set of joiners); the others are searched alone
// with their compiled pattern. Immutable once built, so any number of searches on any threads
// may share it.
//
// Rules are numbered in the order numbers, reserved words, then the regular-expression
// groups, as the highlighter paints them.
class SearchPlan {
  public:
    explicit SearchPlan(const RuleSet& rules, const SearchTuning& tuning = kDefaultTuning);
    SearchPlan(const SearchPlan&) = delete;
    SearchPlan& operator=(const SearchPlan&) = delete;

    size_t RuleCount() const { return patterns_.size(); }
    // The pattern of rule index, which a painting that searches the rule again uses too.
    const CompiledPattern& PatternOf(size_t index) const { return *patterns_[index]; }
    const SearchTuning& tuning() const { return tuning_; }

  private:
    friend class RuleSearches;
    struct LiteralPass {
        bool ignoreCase = false;
        std::wstring joiners;
        LiteralMatcher matcher;
        std::function<bool(wchar_t)> isDelimiter;
        struct WordRule {
            size_t rule;
            std::wstring refusedAfter;  // see WordSet::notFollowedBy
        };
        std::vector<WordRule> wordRules;
        std::vector<std::vector<size_t>> rulesOfWord;  // indexes into wordRules, per word id
    };
    // A search task: one literal pass, or one rule searched alone.
    struct Task {
        std::optional<size_t> pass;
        std::vector<size_t> rules;
    };
    using WordsOfRule = std::function<std::optional<WordSet>(const HighlightRule&)>;
    void PlanCategory(const std::vector<const HighlightRule*>& list, const WordsOfRule& wordsOf,
                      const std::function<bool(wchar_t)>& isDelimiter);
    size_t AddTask(Task task);

    const SearchTuning tuning_;
    std::vector<std::unique_ptr<const CompiledPattern>> patterns_;  // per rule
    std::vector<LiteralPass> passes_;
    std::vector<Task> tasks_;  // in the order they should run
    std::vector<size_t> taskOfRule_;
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
    void RunPass(const SearchPlan::LiteralPass& pass);
    void RunAlone(size_t rule);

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
