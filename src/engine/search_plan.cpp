// Planning the rule searches, and making each rule's matchers when they are first chosen.
#include "engine/search_plan.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "engine/char_set.h"
#include "engine/compiled_matcher.h"
#include "engine/literal_search.h"
#include "engine/matcher_choice.h"
#include "engine/regex_search.h"

namespace tintora {

// One rule's facts and the matchers chosen for it so far.
class SearchPlan::RuleMatchers {
  public:
    RuleMatchers(const HighlightRule& rule, std::optional<WordSet> words,
                 const SearchTuning& tuning)
        : facts(rule.text, std::move(words)), boost(rule.text, tuning), tuning_(tuning) {}

    // The units of the texts searched so far, text's included.
    size_t CountSearched(const SearchText& text) {
        const size_t units = text.text().size();
        return unitsSearched_.fetch_add(units, std::memory_order_relaxed) + units;
    }
    // The matcher of a choice other than kWordSet. A rule's compiled matcher only differs
    // between texts by the line ends it counts; where the library refuses the pattern,
    // Boost.Regex searches it.
    const RuleMatcher& Made(const MatcherChoice& choice) {
        if (choice.matcher == MatcherChoice::Matcher::kBoost)
            return boost;
        if (choice.matcher == MatcherChoice::Matcher::kLineRest)
            return *facts.lineRest();
        const bool unicode = choice.unicodeLineEnds;
        std::call_once(compiledOnce_[unicode], [&] {
            if (auto compiled = CompileAsChosen(facts, choice, tuning_))
                compiled_[unicode] =
                    std::make_unique<const CompiledMatcher>(std::move(compiled), boost, tuning_);
        });
        if (compiled_[unicode])
            return *compiled_[unicode];
        return boost;
    }

    const RuleFacts facts;
    const BoostMatcher boost;
    std::optional<size_t> pass;  // in passes_, for a rule of plain words
    size_t numberInPass = 0;

  private:
    const SearchTuning& tuning_;
    std::atomic<size_t> unitsSearched_{0};
    std::array<std::once_flag, 2> compiledOnce_;  // for \n alone, and for Unicode's line ends
    std::array<std::unique_ptr<const CompiledMatcher>, 2> compiled_;
};

namespace {

std::optional<WordSet> OneWord(const std::optional<std::wstring>& word) {
    if (word)
        return WordSet{{*word}, false, {}, {}};
    return std::nullopt;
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
    std::vector<const HighlightRule*> regexRules;
    for (const auto& group : rules.regexGroups) {
        for (const HighlightRule& rule : group)
            regexRules.push_back(&rule);
    }
    AddCategory(Pointers(rules.numberRules),
                {[](const HighlightRule& rule) { return OneWord(LiteralOfPattern(rule.text)); },
                 [](wchar_t c) { return kNumberDelimiters.Contains(c); }});
    AddCategory(Pointers(rules.wordRules),
                {[](const HighlightRule& rule) { return OneWord(rule.plainWord); },
                 [](wchar_t c) { return kWordDelimiters.Contains(c); }});
    AddCategory(regexRules,
                {[](const HighlightRule& rule) { return BoundedWordSetOfPattern(rule.text); },
                 [](wchar_t c) { return !IsRegexWordChar(c); }});
}

SearchPlan::~SearchPlan() = default;

size_t SearchPlan::AddTask(Task task) {
    for (const size_t rule : task.rules)
        taskOfRule_[rule] = tasks_.size();
    tasks_.push_back(std::move(task));
    return tasks_.size() - 1;
}

// A rule with words joins the category's pass that takes them, the first such rule opening it
// as a task of its own where it stands.
void SearchPlan::AddCategory(const std::vector<const HighlightRule*>& list,
                             const Category& category) {
    const size_t firstPass = passes_.size();
    const auto passFor = [&](const WordSet& words) -> size_t {
        for (size_t p = firstPass; p < passes_.size(); ++p) {
            if (passes_[p]->Takes(words))
                return p;
        }
        passes_.push_back(
            std::make_unique<WordSetMatcher>(words, category.isDelimiter, tuning_.unitsWorthTrie));
        taskOfPass_.push_back(AddTask({true, {}}));
        return passes_.size() - 1;
    };
    for (const HighlightRule* rule : list) {
        const size_t index = rules_.size();
        auto words = category.wordsOf(*rule);
        rules_.push_back(std::make_unique<RuleMatchers>(*rule, words, tuning_));
        taskOfRule_.push_back(0);
        RuleMatchers& matchers = *rules_.back();
        if (!words) {
            AddTask({false, {index}});
            continue;
        }
        const size_t p = passFor(*words);
        matchers.pass = p;
        matchers.numberInPass = passes_[p]->AddRule(*words);
        tasks_[taskOfPass_[p]].rules.push_back(index);
        taskOfRule_[index] = taskOfPass_[p];
    }
}

SearchPlan::Chosen SearchPlan::MatcherFor(size_t index, const SearchText& text) const {
    RuleMatchers& rule = *rules_[index];
    const MatcherChoice choice = ChooseMatcher(rule.facts, text, rule.CountSearched(text), tuning_);
    if (choice.matcher == MatcherChoice::Matcher::kWordSet)
        return {*passes_[*rule.pass], rule.numberInPass};
    return {rule.Made(choice), 0};
}

SearchOutcome SearchPlan::Search(size_t index, const SearchText& text,
                                 const MatchVisitor& onMatch) const {
    const Chosen chosen = MatcherFor(index, text);
    return chosen.matcher.Search(text, [&](const Match& match) {
        return match.rule != chosen.rule ||
               onMatch({.rule = 0, .position = match.position, .length = match.length});
    });
}

}  // namespace tintora
