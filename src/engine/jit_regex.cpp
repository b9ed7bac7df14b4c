// PCRE2 adapter; no other file includes PCRE2.
#define PCRE2_CODE_UNIT_WIDTH 32
#include "engine/jit_regex.h"

#include <pcre2.h>

#include <string>

namespace tintora {
namespace {

static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR32), "the text is searched in place");

// Far below the reference library's own limit (at least 100 million states per search), so that
// a search this matcher finishes is one the reference finishes too.
constexpr uint32_t kMatchLimit = 10'000'000;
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

}  // namespace

std::unique_ptr<const JitRegex> JitRegex::Compile(std::wstring_view pattern, bool optimizeStart) {
    const CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context)
        return nullptr;
    // The reference's defaults: a dot matches every character, ^ and $ work at line ends, and
    // ^ also matches after a line end that closes the text. The start-of-match optimizations
    // of this library's version skip places where a match begins around some constructs (an
    // atomic group with a lazy repeat, for one), so they are for the patterns without them.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    const std::u32string units(pattern.begin(), pattern.end());
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // The library's own turning of repeats into possessive ones misjudges what may follow: it
    // takes \W+(?>(9)?)\n to fail on two line feeds. Boost.Regex does not do it either.
    const uint32_t options = PCRE2_DOTALL | PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX |
                             PCRE2_NO_AUTO_POSSESS | (optimizeStart ? 0 : PCRE2_NO_START_OPTIMIZE);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(units.data()), units.size(),
                                     options, &error, &errorOffset, context.get());
    if (code == nullptr)
        return nullptr;
    if (pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        pcre2_code_free(code);
        return nullptr;
    }
    return std::unique_ptr<const JitRegex>(new JitRegex(code));
}

JitRegex::~JitRegex() {
    pcre2_code_free(code_);
}

JitRegex::Result JitRegex::ForEachMatch(std::wstring_view text, const Visitor& onMatch) const {
    const MatchData data(pcre2_match_data_create_from_pattern(code_, nullptr));
    const MatchContext context(pcre2_match_context_create(nullptr));
    const JitStack stack(pcre2_jit_stack_create(32 * 1024, kJitStackBytes, nullptr));
    if (!data || !context || !stack)
        return Result::GaveUp;
    pcre2_set_match_limit(context.get(), kMatchLimit);
    pcre2_jit_stack_assign(context.get(), nullptr, stack.get());

    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    const size_t end = text.size();
    size_t start = 0;
    bool afterEmptyMatch = false;  // then only a non-empty match right at start will do
    for (;;) {
        const uint32_t options = afterEmptyMatch ? PCRE2_ANCHORED | PCRE2_NOTEMPTY : 0;
        const int found =
            pcre2_match(code_, subject, end, start, options, data.get(), context.get());
        if (found == PCRE2_ERROR_NOMATCH) {
            if (!afterEmptyMatch)
                return Result::Done;
            afterEmptyMatch = false;
            ++start;  // below end: a match that ends the text ends the search
            continue;
        }
        if (found < 0)
            return Result::GaveUp;
        const PCRE2_SIZE* range = pcre2_get_ovector_pointer(data.get());
        if (!onMatch(range[0], range[1] - range[0]))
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
