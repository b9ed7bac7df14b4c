// Boost.Regex adapter; no other file includes Boost.
#include "engine/regex_search.h"

#include <array>
#include <atomic>
#include <boost/regex.hpp>
#include <mutex>
#include <utility>

#include "engine/search_budget.h"
#include "lang/pattern_hazard.h"

namespace tintora {
namespace {

// nullopt when Boost.Regex does not compile the pattern (an empty one included).
std::optional<boost::wregex> CompileWithBoost(const std::wstring& pattern) {
    // Both cases are refused before Boost sees the pattern. FindPatternError makes the same two
    // checks, so a pattern refused here also gets an error there; keep them in step.
    if (pattern.empty() || CommentAfterPossessiveRepeat(pattern))
        return std::nullopt;
    try {
        return boost::wregex(pattern, boost::regex_constants::normal);
    } catch (...) {
        // The reason for the failure is dropped here; FindPatternError compiles again to report
        // it.
        return std::nullopt;
    }
}

// The matches of a compiled expression as boost::regex_grep visits them.
SearchOutcome GrepWithBoost(const boost::wregex& expression, std::wstring_view text,
                            const MatchVisitor& onMatch) {
    // An exception thrown by the visitor ends here too, as SearchFailed. Matches visited before it
    // stay reported.
    try {
        boost::regex_grep(
            [&](const boost::match_results<std::wstring_view::const_iterator>& match) {
                // The visitor's answer goes back to regex_grep, which stops at the first false. A
                // stopped search still ends as Done.
                return onMatch({.rule = 0,
                                .position = static_cast<size_t>(match.position(std::size_t{0})),
                                .length = static_cast<size_t>(match[0].length())});
            },
            text.begin(), text.end(), expression, boost::match_default);
    } catch (...) {
        return SearchOutcome::SearchFailed;
    }
    return SearchOutcome::Done;
}

}  // namespace

// The flag guards the expression: it is written once, inside call_once, and only read afterwards.
struct BoostMatcher::Expression {
    std::once_flag compiled;
    std::optional<boost::wregex> expression;
};

BoostMatcher::BoostMatcher(std::wstring pattern, const SearchTuning& tuning)
    : pattern_(std::move(pattern)), tuning_(tuning), expression_(std::make_unique<Expression>()) {}

// Defaulted here, where Expression is complete, because the owning pointer needs the full type to
// delete it.
BoostMatcher::~BoostMatcher() = default;

const BoostMatcher::Expression& BoostMatcher::Compiled() const {
    // The first caller compiles while others wait. A pattern that does not compile is kept as
    // nullopt, so it is not tried again.
    std::call_once(expression_->compiled,
                   [this] { expression_->expression = CompileWithBoost(pattern_); });
    return *expression_;
}

bool BoostMatcher::Compiles() const {
    return Compiled().expression.has_value();
}

SearchOutcome BoostMatcher::Grep(std::wstring_view text, const MatchVisitor& onMatch) const {
    const auto& expression = Compiled().expression;
    if (!expression)
        return SearchOutcome::CompileFailed;
    return GrepWithBoost(*expression, text, onMatch);
}

SearchOutcome BoostMatcher::Search(const SearchText& text, const MatchVisitor& onMatch) const {
    // A budget lasts for one search. It stands between Grep and onMatch, and Grep has run to its
    // end before Outcome gets its result.
    SearchBudget budget(tuning_, text.text().size(), onMatch);
    return budget.Outcome(
        Grep(text.text(), [&](const Match& match) { return budget.Visit(match); }));
}

SearchOutcome ForEachReferenceMatch(const std::wstring& pattern, const std::wstring& text,
                                    const MatchVisitor& onMatch) {
    // Compiled anew on each call, where BoostMatcher keeps its expression.
    const auto expression = CompileWithBoost(pattern);
    if (!expression)
        return SearchOutcome::CompileFailed;
    return GrepWithBoost(*expression, text, onMatch);
}

std::optional<PatternError> FindPatternError(const std::wstring& pattern) {
    if (pattern.empty())
        return PatternError{"the pattern is empty", 0};
    if (const auto comment = CommentAfterPossessiveRepeat(pattern))
        return PatternError{"a comment (?#...) right after a possessive repeat", *comment};
    try {
        // The expression is thrown away; only whether building it throws matters.
        boost::wregex(pattern, boost::regex_constants::normal);
    } catch (const boost::regex_error& error) {
        // Clamped before the cast, since a position of -1 would become a huge size_t. This handler
        // must come before the std::exception one, which would also catch a regex_error and lose
        // its position.
        return PatternError{error.what(),
                            static_cast<size_t>(std::max<std::ptrdiff_t>(error.position(), 0))};
    } catch (const std::exception& error) {
        return PatternError{error.what(), 0};
    }
    return std::nullopt;
}

bool IsRegexWordChar(wchar_t c) {
    // The library's answer depends on its locale, so it is asked once per character and kept.
    enum : uint8_t { kUnknown, kWord, kNotWord };
    // Zero-initialized, so each entry starts as kUnknown. Relaxed order is enough because an entry
    // stands alone and no other data is published through it.
    static std::array<std::atomic<uint8_t>, 0x10000> known{};
    // wchar_t may be signed or wider than 16 bits; values outside the table are put to the library
    // each time.
    const bool cacheable = c >= 0 && c < 0x10000;
    if (cacheable) {
        if (const uint8_t answer = known[static_cast<size_t>(c)].load(std::memory_order_relaxed);
            answer != kUnknown) {
            return answer == kWord;
        }
    }
    static const boost::wregex kWordChar(L"\\w");
    const bool word = boost::regex_match(std::wstring(1, c), kWordChar);
    if (cacheable)
        known[static_cast<size_t>(c)].store(word ? kWord : kNotWord, std::memory_order_relaxed);
    return word;
}

wchar_t RegexFoldCase(wchar_t c) {
    // As for word characters, the library's own answer, kept per character (0: not asked yet;
    // a character that folds to U+0000 is asked every time).
    static std::array<std::atomic<wchar_t>, 0x10000> known{};
    const bool cacheable = c >= 0 && c < 0x10000;
    if (cacheable) {
        if (const wchar_t folded = known[static_cast<size_t>(c)].load(std::memory_order_relaxed);
            folded != 0)
            return folded;
    }
    static const boost::cpp_regex_traits<wchar_t> kTraits;
    // For L'A' the entry at 65 is 0 at first; the library answers L'a', and later calls return the
    // stored 97 without asking again.
    const wchar_t folded = kTraits.translate_nocase(c);
    if (cacheable)
        known[static_cast<size_t>(c)].store(folded, std::memory_order_relaxed);
    return folded;
}

}  // namespace tintora
