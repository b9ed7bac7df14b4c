// How the rules of a rule set are searched: which rules share a search, and each rule's
// matchers, made when ChooseMatcher (matcher_choice.h) first picks them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/rule_matcher.h"
#include "engine/search_text.h"
#include "engine/search_tuning.h"
#include "engine/word_set_matcher.h"
#include "lang/rules.h"

namespace tintora {

// Rules are numbered in the order numbers, reserved words, then the regular-expression groups,
// as the highlighter paints them. The rules that the choice sends to the same pass of plain
// words are searched together; every other rule alone. Only the matchers are made while
// searching, each once, so any number of searches on any threads may share a plan.
class SearchPlan {
  public:
    explicit SearchPlan(const RuleSet& rules, const SearchTuning& tuning = kDefaultTuning);
    ~SearchPlan();
    SearchPlan(const SearchPlan&) = delete;
    SearchPlan& operator=(const SearchPlan&) = delete;

    size_t RuleCount() const { return rules_.size(); }
    const SearchTuning& tuning() const { return tuning_; }

    // A matcher and the number by which it tells one of its rules.
    struct Chosen {
        const RuleMatcher& matcher;
        size_t rule = 0;
    };
    // The matcher that ChooseMatcher picks for rule index and text. Each call counts the text
    // as searched by the rule.
    Chosen MatcherFor(size_t index, const SearchText& text) const;
    // Visits the matches of rule index alone, each with Match::rule 0.
    SearchOutcome Search(size_t index, const SearchText& text, const MatchVisitor& onMatch) const;

    // A search task: the rules that one search finds the matches of, in the order the search
    // numbers them.
    struct Task {
        bool shared = false;  // the rules of a pass of plain words, or one rule alone
        std::vector<size_t> rules;
    };
    // In the order they should run.
    const std::vector<Task>& tasks() const { return tasks_; }
    size_t TaskOf(size_t index) const { return taskOfRule_[index]; }

  private:
    class RuleMatchers;
    // What a category's rules mean as plain words, and the delimiters around them.
    struct Category {
        std::function<std::optional<WordSet>(const HighlightRule&)> wordsOf;
        std::function<bool(wchar_t)> isDelimiter;
    };
    void AddCategory(const std::vector<const HighlightRule*>& list, const Category& category);
    size_t AddTask(Task task);

    const SearchTuning tuning_;
    std::vector<std::unique_ptr<RuleMatchers>> rules_;
    std::vector<std::unique_ptr<WordSetMatcher>> passes_;
    std::vector<size_t> taskOfPass_;  // per pass
    std::vector<Task> tasks_;
    std::vector<size_t> taskOfRule_;
};

}  // namespace tintora
