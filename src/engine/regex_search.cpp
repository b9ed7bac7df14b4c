// Boost.Regex adapter, and the choice of the compiled matcher where it finds the same matches;
// no other file includes Boost.
#include "engine/regex_search.h"

#include <array>
#include <atomic>
#include <boost/regex.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/jit_regex.h"
#include "engine/line_rest_rule.h"
#include "engine/portable_pattern.h"

namespace tintora {
namespace {

// The library gives up when the backtracking for one match explodes, but a rule can also take
// long over each of many matches (a look-ahead that scans far ahead, say) and never give up.
// Such a search ends as if the library had given up once it has run far longer than any sound
// rule needs for the text: a few seconds plus a microsecond per unit.
std::chrono::steady_clock::duration SearchBudget(const SearchTuning& tuning, size_t units) {
    return tuning.searchBudget + std::chrono::microseconds(units);
}

// nullopt when Boost.Regex does not compile the pattern (an empty one included).
std::optional<boost::wregex> CompileWithBoost(const std::wstring& pattern) {
    if (pattern.empty())
        return std::nullopt;
    try {
        return boost::wregex(pattern, boost::regex_constants::normal);
    } catch (...) {
        return std::nullopt;
    }
}

// The matches of a compiled expression as boost::regex_grep visits them. visit returns false to
// end the search.
template <typename Visit>
SearchOutcome GrepWithBoost(const boost::wregex& expression, const std::wstring& text,
                            Visit visit) {
    try {
        boost::regex_grep(
            [&](const boost::match_results<std::wstring::const_iterator>& match) {
                return visit(static_cast<size_t>(match.position(static_cast<std::size_t>(0))),
                             static_cast<size_t>(match[0].length()));
            },
            text.begin(), text.end(), expression, boost::match_default);
    } catch (...) {
        return SearchOutcome::SearchFailed;
    }
    return SearchOutcome::Done;
}

}  // namespace

struct CompiledPattern::Forms {
    explicit Forms(const SearchTuning& searchTuning) : tuning(searchTuning) {}

    const SearchTuning tuning;
    // For a pattern that paints the rest of each line opening with a few units: its matches
    // read off the line starts, where the compiled matcher would try only those.
    std::optional<LineRestRule> lineRest;
    std::once_flag compiled;
    std::optional<boost::wregex> expression;
    std::atomic<size_t> unitsSearched{0};
    std::once_flag examined;
    PatternShape shape;
    // The machine-code forms for texts ending lines with \n alone, and with Unicode's ends.
    std::array<std::once_flag, 2> jitCompiled;
    std::array<std::unique_ptr<const JitRegex>, 2> jit;

    const std::optional<boost::wregex>& Expression(const std::wstring& pattern) {
        std::call_once(compiled, [&] { expression = CompileWithBoost(pattern); });
        return expression;
    }

    // The machine-code form for text; nullptr when the pattern is left to Boost.Regex there.
    const JitRegex* CompiledForText(const std::wstring& pattern, const SearchText& text) {
        const size_t units = text.text().size();
        if (unitsSearched.fetch_add(units, std::memory_order_relaxed) + units <
            tuning.unitsBeforeCompiling)
            return nullptr;
        std::call_once(examined, [&] { shape = ExaminePattern(pattern); });
        if (!shape.portable)
            return nullptr;
        const TextLineEnds lineEnds =
            shape.usesLineEnds ? text.LineEnds() : TextLineEnds::kLineFeeds;
        if (lineEnds == TextLineEnds::kReferenceOnly)
            return nullptr;
        const bool unicodeLineEnds = lineEnds == TextLineEnds::kUnicode;
        std::call_once(jitCompiled[unicodeLineEnds], [&] {
            jit[unicodeLineEnds] = JitRegex::Compile(pattern, shape, unicodeLineEnds, tuning);
        });
        return jit[unicodeLineEnds].get();
    }
};

CompiledPattern::CompiledPattern(std::wstring pattern, const SearchTuning& tuning)
    : text_(std::move(pattern)), forms_(std::make_unique<Forms>(tuning)) {
    forms_->lineRest = LineRestRule::Of(text_);
}

CompiledPattern::~CompiledPattern() = default;

TextLineEnds SearchText::LineEnds() const {
    std::call_once(examined_, [this] { lineEnds_ = ReadLineEnds(text_); });
    return lineEnds_;
}

const std::vector<size_t>& SearchText::LineStarts() const {
    std::call_once(lineStartsFound_, [this] { lineStarts_ = LineStartsOf(text_); });
    return lineStarts_;
}

SearchOutcome ForEachMatch(const CompiledPattern& pattern, const SearchText& searchText,
                           const MatchVisitor& onMatch) {
    const auto& expression = pattern.forms_->Expression(pattern.text());
    if (!expression)
        return SearchOutcome::CompileFailed;
    const std::wstring& text = searchText.text();
    const SearchTuning& tuning = pattern.forms_->tuning;
    const auto deadline = std::chrono::steady_clock::now() + SearchBudget(tuning, text.size());
    size_t visited = 0;
    size_t toSkip = 0;  // matches that the compiled search visited before it gave up
    bool overran = false;
    const auto visit = [&](size_t position, size_t length) {
        if (toSkip > 0) {
            --toSkip;
            return true;
        }
        onMatch(position, length);
        if (++visited % tuning.clockMatches != 0 || std::chrono::steady_clock::now() < deadline)
            return true;
        overran = true;
        return false;  // ends the search
    };
    if (const JitRegex* jit = pattern.forms_->CompiledForText(pattern.text(), searchText)) {
        const auto* lineStarts = jit->TriesOnlyAtLineStarts() ? &searchText.LineStarts() : nullptr;
        if (lineStarts && pattern.forms_->lineRest) {
            pattern.forms_->lineRest->ForEachMatch(text, *lineStarts, visit);
            return overran ? SearchOutcome::SearchFailed : SearchOutcome::Done;
        }
        if (jit->ForEachMatch(text, visit, lineStarts) != JitRegex::Result::GaveUp)
            return overran ? SearchOutcome::SearchFailed : SearchOutcome::Done;
        toSkip = visited;
    }
    const SearchOutcome outcome = GrepWithBoost(*expression, text, visit);
    return overran ? SearchOutcome::SearchFailed : outcome;
}

SearchOutcome ForEachReferenceMatch(const std::wstring& pattern, const std::wstring& text,
                                    const MatchVisitor& onMatch) {
    const auto expression = CompileWithBoost(pattern);
    if (!expression)
        return SearchOutcome::CompileFailed;
    return GrepWithBoost(*expression, text, [&](size_t position, size_t length) {
        onMatch(position, length);
        return true;
    });
}

std::optional<PatternError> FindPatternError(const std::wstring& pattern) {
    if (pattern.empty())
        return PatternError{"the pattern is empty", 0};
    try {
        boost::wregex(pattern, boost::regex_constants::normal);
    } catch (const boost::regex_error& error) {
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
    static std::array<std::atomic<uint8_t>, 0x10000> known{};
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
    const wchar_t folded = kTraits.translate_nocase(c);
    if (cacheable)
        known[static_cast<size_t>(c)].store(folded, std::memory_order_relaxed);
    return folded;
}

}  // namespace tintora
