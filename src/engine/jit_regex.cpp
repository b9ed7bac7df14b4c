// PCRE2 adapter; no other file includes PCRE2.
#define PCRE2_CODE_UNIT_WIDTH 32
#include "engine/jit_regex.h"

#include <pcre2.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tintora {
namespace {

static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR32), "the text is searched in place");

constexpr size_t kJitStackBytes = 1 << 20;

template <typename T, void (*Free)(T*)>
struct Freeing {
    void operator()(T* p) const { Free(p); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context,
                                       Freeing<pcre2_compile_context, pcre2_compile_context_free>>;
using MatchContext =
    std::unique_ptr<pcre2_match_context, Freeing<pcre2_match_context, pcre2_match_context_free>>;
using MatchData =
    std::unique_ptr<pcre2_match_data, Freeing<pcre2_match_data, pcre2_match_data_free>>;
using JitStack = std::unique_ptr<pcre2_jit_stack, Freeing<pcre2_jit_stack, pcre2_jit_stack_free>>;

// The reference's defaults: a dot matches every character, ^ and $ work at line ends, and ^ also
// matches after a line end that closes the text. The library's own turning of repeats into
// possessive ones misjudges what may follow: it takes \W+(?>(9)?)\n to fail on two line feeds.
// Boost.Regex does not do it either.
constexpr uint32_t kSharedOptions =
    PCRE2_DOTALL | PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX | PCRE2_NO_AUTO_POSSESS;

// Compiles units with the options every search shares, and extra, to machine code unless told
// not to; null on failure.
pcre2_code* CompileUnits(const std::u32string& units, uint32_t extra, uint32_t newline,
                         bool toMachineCode = true) {
    const CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context)
        return nullptr;
    pcre2_set_newline(context.get(), newline);
    const uint32_t options = kSharedOptions | extra;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(units.data()), units.size(),
                                     options, &error, &errorOffset, context.get());
    if (code != nullptr && toMachineCode && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        pcre2_code_free(code);
        return nullptr;
    }
    return code;
}

// The stack of the compiled matches on this thread. A match uses it only while it runs, and a
// thread runs one match at a time, so every search of the thread shares one: made per search,
// mapping it and faulting its pages in cost a small file more than its matches.
pcre2_jit_stack* ThreadJitStack() {
    thread_local JitStack stack;
    if (!stack)  // made on first use, and tried again after a failure
        stack.reset(pcre2_jit_stack_create(32 * 1024, kJitStackBytes, nullptr));
    return stack.get();
}

constexpr char32_t kSkipMark[] = U"(*:s)(*ACCEPT)";

// The pattern with each (*SKIP)(*F) replaced by kSkipMark: an attempt that comes to one ends
// there, as a match that carries the mark, so the caller learns where the skip would resume.
std::u32string MarkSkips(std::wstring_view pattern,
                         const std::vector<std::pair<size_t, size_t>>& skipVerbs) {
    std::u32string units;
    size_t copied = 0;
    for (const auto& [at, length] : skipVerbs) {
        units.append(pattern.begin() + static_cast<ptrdiff_t>(copied),
                     pattern.begin() + static_cast<ptrdiff_t>(at));
        units += kSkipMark;
        copied = at + length;
    }
    units.append(pattern.begin() + static_cast<ptrdiff_t>(copied), pattern.end());
    return units;
}

// The start-of-match optimizations of this library's version skip places where a match begins
// around some constructs (an atomic group with a lazy repeat, for one), so they are for the
// patterns without them.
uint32_t StartOptions(const PatternShape& shape) {
    return shape.startOptimizable ? 0 : PCRE2_NO_START_OPTIMIZE;
}

}  // namespace

bool JitRegex::AnchoredByLibrary(std::wstring_view pattern, const PatternShape& shape) {
    pcre2_code* code = CompileUnits(std::u32string(pattern.begin(), pattern.end()),
                                    StartOptions(shape), PCRE2_NEWLINE_LF, false);
    if (code == nullptr)
        return false;
    uint32_t options = 0;
    pcre2_pattern_info(code, PCRE2_INFO_ALLOPTIONS, &options);
    pcre2_code_free(code);
    return (options & PCRE2_ANCHORED) != 0;
}

std::unique_ptr<const JitRegex> JitRegex::Compile(const PatternTree& tree,
                                                  const PatternShape& shape, Places places,
                                                  bool unicodeLineEnds,
                                                  const SearchTuning& tuning) {
    const std::wstring_view pattern = tree.Pattern();
    const uint32_t newline = unicodeLineEnds ? PCRE2_NEWLINE_ANY : PCRE2_NEWLINE_LF;
    pcre2_code* code =
        CompileUnits(std::u32string(pattern.begin(), pattern.end()), StartOptions(shape), newline);
    if (code == nullptr)
        return nullptr;
    std::unique_ptr<JitRegex> regex(new JitRegex(code, tuning));
    if (places == Places::kLibrary)
        return regex;
    const std::optional<FirstUnits> firstUnits = FirstUnitsOf(tree);
    if (!firstUnits)
        return regex;
    // Attempts made one by one need the pattern in a form that tries one place; where the
    // library refuses that form, its own search goes everywhere.
    regex->attempt_ = CompileUnits(MarkSkips(pattern, shape.skipVerbs),
                                   PCRE2_NO_START_OPTIMIZE | PCRE2_ANCHORED, newline);
    if (regex->attempt_ == nullptr)
        return regex;
    regex->places_ = places;
    regex->firstUnits_ = *firstUnits;
    regex->secondUnits_ = SecondUnitsOf(tree);
    if (places == Places::kLineStarts)
        regex->leadingRun_ = LeadingRunOf(tree);
    else
        regex->lineLocalMatchUnits_ = LineLocalMatchUnits(tree, shape.skipVerbs);
    return regex;
}

JitRegex::~JitRegex() {
    pcre2_code_free(attempt_);
    pcre2_code_free(code_);
}

// One search over a text: the next match from a place on, or one right there.
class JitRegex::Search {
  public:
    Search(const JitRegex& regex, std::wstring_view text, const std::vector<size_t>* lineStarts)
        : regex_(regex),
          lineStarts_(lineStarts),
          subject_(reinterpret_cast<PCRE2_SPTR>(text.data())),
          end_(text.size()),
          data_(pcre2_match_data_create_from_pattern(regex.code_, nullptr)),
          context_(pcre2_match_context_create(nullptr)),
          stack_(ThreadJitStack()),
          firstUnits_(
              regex.places_ == Places::kFirstUnits
                  ? std::make_optional<FirstUnitFinder>(regex.firstUnits_, text, regex.tuning_)
                  : std::nullopt),
          text_(text),
          secondUnits_(regex.secondUnits_ ? &*regex.secondUnits_ : nullptr) {
        if (regex.lineLocalMatchUnits_)
            matchUnits_.emplace(*regex.lineLocalMatchUnits_, text, regex.tuning_);
        if (!Ready())
            return;
        pcre2_set_match_limit(context_.get(), regex.tuning_.compiledMatchLimit);
        pcre2_jit_stack_assign(context_.get(), nullptr, stack_);
    }

    bool Ready() const { return data_ && context_ && stack_; }
    const PCRE2_SIZE* Range() const { return pcre2_get_ovector_pointer(data_.get()); }

    // The first match at start or after it, in Range(); the library's result. Where to try
    // the pattern is the search's own choice; each try is an Attempt.
    int Next(size_t start) {
        switch (attemptsTooDense_ ? Places::kLibrary : regex_.places_) {
            case Places::kLibrary:
                return pcre2_jit_match(regex_.code_, subject_, end_, start, 0, data_.get(),
                                       context_.get());
            case Places::kFirstUnits:
                return NextAtFirstUnits(start);
            case Places::kLineStarts:
                return NextAtLineStarts(start);
        }
        return PCRE2_ERROR_NOMATCH;
    }

    // A match that starts at start and is not empty.
    int NonEmptyAt(size_t start) {
        if (regex_.places_ == Places::kLibrary)
            return pcre2_match(regex_.code_, subject_, end_, start, PCRE2_ANCHORED | PCRE2_NOTEMPTY,
                               data_.get(), context_.get());
        const int found = Attempt(start, PCRE2_NOTEMPTY);
        return found >= 0 && Skipped() ? PCRE2_ERROR_NOMATCH : found;
    }

  private:
    // Next, trying where a first unit stands that the unit after it may follow.
    int NextAtFirstUnits(size_t start) {
        for (size_t at = start; (at = firstUnits_->Next(LexFrom(at))) < end_;) {
            if (!SecondUnitFollows(at)) {
                ++at;
                continue;
            }
            // Where first units stand close together (spaces, say), the library's own search
            // goes faster than attempts made one by one; it takes over from here, which is
            // the same search, as nothing before at can match.
            ++attempts_;
            if (at >= tuning_.unitsBeforeJudgingAttempts &&
                attempts_ * tuning_.leastUnitsPerAttempt > at) {
                attemptsTooDense_ = true;
                return Next(at);
            }
            const int found = Attempt(at, 0);
            if (found == PCRE2_ERROR_NOMATCH) {
                ++at;
            } else if (found < 0 || !Skipped()) {
                return found;
            } else {
                at = std::max<size_t>(Range()[1], at + 1);
            }
        }
        return PCRE2_ERROR_NOMATCH;
    }

    // Where the search, come to at between attempts, must go on trying: at itself, or for a
    // lexer whose skipped tokens hold no \n, the start of the next line that holds a unit a
    // match begins with, if that is further. No match begins before that unit, and no skipped
    // token reaches into its line, so the lexer starts there as it would have come to it.
    size_t LexFrom(size_t at) {
        if (!matchUnits_ || at <= lexedLineEnd_)
            return at;
        // Where nearly every line holds such a unit, finding them costs more than it saves.
        if (++jumps_ >= tuning_.jumpsBeforeJudging &&
            passedOver_ < jumps_ * tuning_.leastUnitsPerJump) {
            matchUnits_.reset();
            return at;
        }
        const size_t match = matchUnits_->Next(at);
        if (match >= end_)
            return end_;
        const size_t lineEnd = text_.find(L'\n', match);
        lexedLineEnd_ = lineEnd == std::wstring_view::npos ? end_ : lineEnd;
        const size_t lineFeed =
            match == 0 ? std::wstring_view::npos : text_.rfind(L'\n', match - 1);
        const size_t from = std::max(at, lineFeed == std::wstring_view::npos ? 0 : lineFeed + 1);
        passedOver_ += from - at;
        return from;
    }

    // Next, trying the line starts where a first unit stands, which are few beside the places
    // the library's own search goes to.
    int NextAtLineStarts(size_t start) {
        for (; nextLine_ < lineStarts_->size(); ++nextLine_) {
            const size_t at = (*lineStarts_)[nextLine_];
            if (at < start || at >= end_ || !HoldsUnit(regex_.firstUnits_, text_[at]) ||
                !RestMayBeginPastRun(at) || !SecondUnitFollows(at))
                continue;
            const int found = Attempt(at, 0);
            if (found == PCRE2_ERROR_NOMATCH)
                continue;
            if (found < 0 || !Skipped())
                return found;
            start = std::max<size_t>(Range()[1], at + 1);
        }
        return PCRE2_ERROR_NOMATCH;
    }

    // Whether, for a pattern that opens with a leading run, the first unit past the run that
    // starts at a line start can begin the rest of a match.
    bool RestMayBeginPastRun(size_t at) const {
        if (!regex_.leadingRun_)
            return true;
        while (at < end_ && HoldsUnit(regex_.leadingRun_->run, text_[at]))
            ++at;
        return at < end_ && HoldsUnit(regex_.leadingRun_->rest, text_[at]);
    }

    // Whether the unit after a first unit at at can stand second in an attempt there. Where
    // that rarely passes over an attempt, the test costs more than it saves, and is dropped.
    bool SecondUnitFollows(size_t at) {
        if (secondUnits_ == nullptr || at + 1 == end_)
            return true;
        const bool follows = MayFollow(*secondUnits_, text_[at], text_[at + 1]);
        secondTests_ += 1;
        secondFails_ += follows ? 0 : 1;
        if (secondTests_ == tuning_.secondTestsBeforeJudging &&
            secondFails_ * tuning_.mostTestsPerFail < secondTests_)
            secondUnits_ = nullptr;
        return follows;
    }

    // The match limit holds for each attempt here, where the library's search counts all of
    // its attempts together.
    int Attempt(size_t at, uint32_t options) {
        return pcre2_jit_match(regex_.attempt_, subject_, end_, at, options, data_.get(),
                               context_.get());
    }
    bool Skipped() const { return pcre2_get_mark(data_.get()) != nullptr; }

    const JitRegex& regex_;
    const SearchTuning& tuning_ = regex_.tuning_;
    const std::vector<size_t>* const lineStarts_;
    size_t nextLine_ = 0;  // the first line start not yet passed
    const PCRE2_SPTR subject_;
    const size_t end_;
    const MatchData data_;
    const MatchContext context_;
    pcre2_jit_stack* const stack_;
    std::optional<FirstUnitFinder> firstUnits_;  // for attempts where a first unit stands
    const std::wstring_view text_;
    std::optional<FirstUnitFinder> matchUnits_;  // for a line-local lexer, where matches begin
    size_t lexedLineEnd_ = 0;                    // the end of the line the lexer is in
    size_t jumps_ = 0;                           // to lines with a unit a match begins with
    size_t passedOver_ = 0;                      // units passed over by those jumps
    size_t attempts_ = 0;
    bool attemptsTooDense_ = false;
    const SecondUnits* secondUnits_;  // null where the test is not made
    size_t secondTests_ = 0;
    size_t secondFails_ = 0;
};

JitRegex::Result JitRegex::ForEachMatch(std::wstring_view text, const MatchVisitor& onMatch,
                                        const std::vector<size_t>* lineStarts) const {
    std::vector<size_t> ownLineStarts;
    if (places_ == Places::kLineStarts && lineStarts == nullptr) {
        ownLineStarts = LineStartsOf(text);
        lineStarts = &ownLineStarts;
    }
    Search search(*this, text, lineStarts);
    if (!search.Ready())
        return Result::GaveUp;
    const size_t end = text.size();
    size_t start = 0;
    bool afterEmptyMatch = false;  // then only a non-empty match right at start will do
    for (;;) {
        const int found = afterEmptyMatch ? search.NonEmptyAt(start) : search.Next(start);
        if (found == PCRE2_ERROR_NOMATCH) {
            if (!afterEmptyMatch)
                return Result::Done;
            afterEmptyMatch = false;
            ++start;  // below end: a match that ends the text ends the search
            continue;
        }
        if (found < 0)
            return Result::GaveUp;
        const PCRE2_SIZE* range = search.Range();
        if (!onMatch({.rule = 0, .position = range[0], .length = range[1] - range[0]}))
            return Result::Stopped;
        const bool wasRetry = afterEmptyMatch;
        afterEmptyMatch = !wasRetry && range[1] == range[0];
        // The reference stops at the text's end, except behind the retry after an empty match.
        if (!wasRetry && range[1] == end)
            return Result::Done;
        start = range[1];
    }
}

}  // namespace tintora
