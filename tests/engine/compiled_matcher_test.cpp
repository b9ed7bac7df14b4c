// The compiled matcher against Boost.Regex, the reference: which patterns it takes, and that
// it finds exactly the reference's matches for them, on characters of every kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/jit_regex.h"
#include "engine/portable_pattern.h"
#include "engine/regex_search.h"
#include "support/matcher_support.h"

namespace tintora {
namespace {

using testing::Collecting;
using testing::CompiledAsChosen;
using testing::Matches;

// A pattern or text for a failure message: printable ASCII as it is, the rest as \x{...}.
std::string Readable(const std::wstring& text) {
    std::string readable;
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            readable += static_cast<char>(c);
        } else {
            char escaped[16];
            snprintf(escaped, sizeof escaped, "\\x{%X}", static_cast<unsigned>(c));
            readable += escaped;
        }
    }
    return readable;
}

// nullopt when the reference gives up on the text.
std::optional<Matches> ReferenceMatches(const std::wstring& pattern, const std::wstring& text) {
    Matches found;
    const auto outcome = ForEachReferenceMatch(pattern, text, Collecting(found));
    if (outcome != SearchOutcome::Done)
        return std::nullopt;
    return found;
}

// nullopt when the compiled matcher gives up on the text.
std::optional<Matches> CompiledMatches(const JitRegex& compiled, const std::wstring& text) {
    Matches found;
    const auto result = compiled.ForEachMatch(text, Collecting(found));
    if (result != JitRegex::Result::Done)
        return std::nullopt;
    return found;
}

// nullopt when the compiled matcher does not take the pattern or gives up on the text. A
// pattern that the choice keeps with the reference is searched the library's own way.
std::optional<Matches> CompiledMatches(const std::wstring& pattern, const std::wstring& text) {
    auto compiled = CompiledAsChosen(pattern);
    if (!compiled)
        compiled = JitRegex::Compile(PatternTree(pattern), ExaminePattern(pattern),
                                     JitRegex::Places::kLibrary);
    return compiled ? CompiledMatches(*compiled, text) : std::nullopt;
}

void ExpectSameMatches(const std::wstring& pattern, const std::wstring& text) {
    const auto compiled = CompiledMatches(pattern, text);
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(compiled, ReferenceMatches(pattern, text));
}

TEST(CompiledMatcherTest, TakesOnlyPatternsBothLibrariesReadAlike) {
    struct Case {
        const wchar_t* pattern;
        bool portable;
        bool usesLineEnds;
    };
    const Case cases[] = {
        {LR"((?>"[^"\n]*"|//.*?$)(*SKIP)(*F)|\b\d+)", true, true},
        {LR"(('''|""")(?>[^'"\\]+|\\.|(?!\1)['"])*(\1|\z))", true, false},
        {LR"(\.\K[A-Za-z_]\w*+x{2,3}?[\x41-\x{5A}[:alpha:]\]-])", true, false},
        {LR"((?i:[a-fA-F0-9_ -/]))", true, false},
        {LR"((?i)[ -r])", false, false},      // the libraries fold a range differently
        {LR"((?i:x+?)?[^a])", false, false},  // one library still ignores case after the group
        {LR"((?i)x+?[^a])", false, false},
        {LR"((?i:ab)*?c)", false, false},
        {LR"((?i:ab)x+?c)", true, false},  // the lazy repeat itself minds case
        {LR"(<(?i:script)\b.*?(?=</))", true, false},
        {LR"((?i)[\x41-Z])", false, false},
        {LR"([$^]\Q^$\E)", true, false},
        {LR"((\\\\)*(?:(?=a)\w|\.)+)", true, false},
        {LR"((a|)*)", false, false},  // the libraries end empty repeats differently
        {LR"(()(a\1)+)", true, false},
        {LR"((a)\1*)", false, false},
        {LR"((?>(a)x\1|b)(?=(c)\2))", true, false},
        {LR"((?>(a)(?!\1)|b))", true, false},
        {LR"((?>(a)x|b)\1)", false, false},  // one library keeps the capture when backtracking
        {LR"((?>(a)|b\1))", false, false},
        {LR"((a)*+\1)", false, false},
        {LR"(a($)?\1)", false, false},  // one library forgets an empty optional capture
        {LR"((?>\K)a)", false, false},
        {LR"((?=a)*)", false, false},
        {LR"((?>a?)(*SKIP)(*F)|b)", false, false},   // one library loops on an empty skip
        {LR"((?!(?>a)(*SKIP)(*F)))", false, false},  // only in a lexer's shape
        {LR"(b(?>a)(*SKIP)(*F))", false, false},
        {LR"(a|[^<]++(*SKIP)(*F))", true, false},
        {LR"((?:\G(?!^)|<)(?:\s*=)?\s+\K\w+|[^<]++(*SKIP)(*F))", true, true},
        {LR"(\Ga*)", false, false},  // where an empty match leaves \G differs
        {LR"(\Gab\K)", false, false},
        {LR"((?>a)(*SKIP)b)", false, false},
        {LR"(\<word\>)", false, false},     // word edges to one, literals to the other
        {LR"(a\Z)", false, false},          // one or several final line ends
        {LR"(\v\h)", false, false},         // different sets of spaces
        {LR"([[:upper:]])", false, false},  // folds case differently under (?i)
        {LR"([[:blank:]])", false, false},  // \v is blank to one only
        {LR"(a\B)", false, false},          // differs at the text's ends
        {LR"([\d-z])", false, false},       // a range from a class
        {LR"((a)\2)", false, false},        // a reference to a group not yet opened
        {LR"(\10)", false, false},
        {LR"((?s).)", false, false},
        {LR"((?<name>a))", false, false},
        {LR"(a{,3})", false, false},  // a repeat to one, literal text to the other
        {LR"((*COMMIT)a)", false, false},
        {LR"(\G\pL\N)", false, false},
        {LR"([[.a.]])", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        const PatternShape shape = ExaminePattern(c.pattern);
        EXPECT_EQ(shape.portable, c.portable);
        EXPECT_EQ(shape.usesLineEnds, c.usesLineEnds);
    }
}

// Every character up to U+02FF and samples beyond, once each.
std::wstring CharacterSample() {
    std::wstring text;
    for (wchar_t c = 1; c < 0x300; ++c)
        text += c;
    text += L"\x391\x3B1\x410\x430\x2028\x2029\x3000\xDC85\xFF21\xFF41\x10400\x10428";
    return text;
}

TEST(CompiledMatcherTest, ClassesAndCaseFoldingAgreeOnEveryCharacter) {
    const std::wstring text = CharacterSample();
    for (const std::wstring pattern : {L"\\w",         L"\\W",
                                       L"\\d",         L"\\D",
                                       L"\\s",         L"\\S",
                                       L"\\b",         L".",
                                       L"[[:alpha:]]", L"[[:digit:]]",
                                       L"[[:alnum:]]", L"[[:space:]]",
                                       L"[[:punct:]]", L"[[:xdigit:]]",
                                       L"[[:cntrl:]]", L"[[:print:]]",
                                       L"[[:graph:]]", L"(?i)[[:alpha:]]",
                                       L"(?i)[a-z]",   L"(?i)[^a-z]",
                                       L"[\\w-]",      L"[^\\s\\d]"}) {
        SCOPED_TRACE(Readable(pattern));
        ASSERT_TRUE(ExaminePattern(pattern).portable);
        ExpectSameMatches(pattern, text);
    }
    // Each character against itself without case.
    for (const wchar_t c : text) {
        SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<unsigned>(c));
        wchar_t pattern[32];
        swprintf(pattern, 32, L"(?i)\\x{%x}", static_cast<unsigned>(c));
        ExpectSameMatches(pattern, text);
    }
}

// Places where the compiled matcher's start-of-match optimizations, in the library's version
// this project builds with, skip real matches; such patterns are searched without them.
TEST(CompiledMatcherTest, StartOptimizationsOnlyWhereTheyAreSound) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* text;
        bool optimizable;
    };
    const Case cases[] = {
        {L"(?>a+?)a\\z", L"aaa", false},
        {L"(1|)b*1", L"1", false},
        {L"(?>\\D*|)A", L"xA", false},
        {L"(?>\\W+?){2}^", L"\\\xE9\x3C9\t\n", false},
        {L"(?=a)a*a", L"a a", false},
        {L"\\b(?:(?=[aA])|x)a?[aA]", L"a a", false},
        {L"\\b(?i:accept|i-o(?:-control)?)(?![\\w-])", L"Accept i-o-control i-of", true},
        {L"\\b(?:if|then)\\b(?![.-])", L"if then-x then.", true},
        // A \K leaves less of a match, not less of an attempt.
        {L"\\burl\\(\\K[^)\"'\\n]*(?=\\))", L"a url() url(x) curl(y) url(z", true},
        {L"a\\K", L"aa", true},
        // What a look-around holds may match nothing.
        {L"^[ \\t]*\\w+(?=:(?:[ \\t]|$))", L"a: b\n  c:\nd:e", true},
        {L"\\w(?![ \\t]*(?:$|=))", L"a = b\nc\nd e", true},
        {L"x*\\K", L"xax", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Readable(c.pattern));
        EXPECT_EQ(ExaminePattern(c.pattern).startOptimizable, c.optimizable);
        ExpectSameMatches(c.pattern, c.text);
    }
}

// The library turns a repeat into a possessive one when what follows cannot match what it
// repeats, and misjudges an atomic or possessive group that may match nothing.
TEST(CompiledMatcherTest, RepeatsBeforeGroupsThatMayMatchNothingGiveBack) {
    for (const std::wstring pattern : {L"\\W+(?>(9)?)\\n", L"\\s*(?:(9)?+)\\n"}) {
        SCOPED_TRACE(Readable(pattern));
        ExpectSameMatches(pattern, L"\n\n");
    }
}

TEST(CompiledMatcherTest, EmptyMatchesAndLineEndsAsTheReferenceVisitsThem) {
    const std::wstring text = L"ab\n\nxx\ny\n";
    for (const std::wstring pattern :
         {L"x*", L"^", L"$", L"^$", L"(?=x)|x", L"a\\K", L"\\b", L"x*\\K", L"$|\\n", L"\\z|y",
          L"^x*", L"(?:x(*SKIP)(*F)|)"}) {
        SCOPED_TRACE(Readable(pattern));
        ExpectSameMatches(pattern, text);
    }
}

// Random patterns built from the portable constructs, on random texts of characters that
// these constructs tell apart.
class RandomPattern {
  public:
    explicit RandomPattern(std::mt19937& rng) : rng_(rng) {}
    std::wstring Make() {
        groups_ = 0;
        switch (Pick(5)) {
            case 0:
                return SkippedTokens(1) + L"|" + Alternation(2);
            case 1:
                return Alternation(2) + L"|" + SkippedTokens(1);
            case 2:  // tried at line starts only, some past a leading run
                return L"^" + Any(kRuns) + Any(kFirsts) + L"(?:" + Alternation(2) + L")";
            case 3:
                return L"(?:^" + Any(kFirsts) + Piece(1) + L"|(?i)^" + Any(kFirsts) + Piece(1) +
                       L")";
            default:
                return Alternation(2);
        }
    }

  private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    template <size_t N>
    std::wstring Any(const wchar_t* const (&choices)[N]) {
        return choices[Pick(N)];
    }

    std::wstring Atom(int depth) {
        static const wchar_t* const kAtoms[] = {
            L"a",   L"b",   L"\"",   L"\\\\",    L"\\n",    L".",           L"\\w",   L"\\d",
            L"\\s", L"\\W", L"[ab]", L"[^a\\n]", L"[a-c_]", L"\\b",         L"^",     L"$",
            L"\\A", L"\\z", L"\\K",  L"\\G",     L"é",      L"[[:alpha:]]", L"(?i)A", L"\\x{3A9}"};
        if (depth > 0 && Pick(3) == 0) {
            static const wchar_t* const kOpenings[] = {L"(",   L"(?:",  L"(?>", L"(?=",
                                                       L"(?!", L"(?<=", L"(?i:"};
            const std::wstring opening = Any(kOpenings);
            const bool lookBehind = opening == L"(?<=";
            std::wstring inner = lookBehind ? Any(kAtoms) : Alternation(depth - 1);
            if (lookBehind && inner == L"\\K")
                inner = L"a";
            if (opening == L"(")
                ++groups_;
            return opening + inner + L")";
        }
        if (groups_ > 0 && Pick(8) == 0)
            return L"\\" + std::to_wstring(1 + Pick(groups_));
        return Any(kAtoms);
    }

    // Atoms that always consume a character.
    static constexpr const wchar_t* kFirsts[] = {L"a", L"\"", L"\\w", L"[ab]", L".", L"\\n+"};

    // What a line rule may open with: runs of blanks and the like, some of units the rest may
    // begin with or that reach across lines.
    static constexpr const wchar_t* kRuns[] = {L"",         L"[ \\t]*", L" {0,2}",
                                               L"[ \\t]*+", L"a*",      L"\\s*"};

    // A lexer's tokens to pass over, as a branch of the whole pattern: every branch of the
    // group starts with a character it must consume.
    std::wstring SkippedTokens(int depth) {
        std::wstring tokens = L"(?>";
        const size_t branches = 1 + Pick(3);
        for (size_t b = 0; b < branches; ++b)
            tokens += (b > 0 ? L"|" : L"") + Any(kFirsts) + Piece(depth);
        return tokens + L")(*SKIP)(*F)";
    }

    std::wstring Piece(int depth) {
        // Groups repeat only a bounded number of times, so that no pattern backtracks
        // exponentially and every search ends soon in both libraries.
        static const wchar_t* const kRepeats[] = {L"",   L"",   L"",   L"*",     L"+",    L"?",
                                                  L"*?", L"+?", L"*+", L"{1,2}", L"{2}?", L"??"};
        static const wchar_t* const kGroupRepeats[] = {L"", L"", L"?", L"{1,2}", L"{2}?", L"??"};
        std::wstring atom = Atom(depth);
        // Repeating an assertion means nothing to either library but is rejected by one.
        const bool assertion = atom == L"^" || atom == L"$" || atom == L"\\b" || atom == L"\\A" ||
                               atom == L"\\G" || atom == L"\\z" || atom == L"\\K" ||
                               atom.ends_with(L"(*F)") || atom == L"(?i)A";
        if (assertion)
            return atom;
        return atom + (atom[0] == L'(' ? Any(kGroupRepeats) : Any(kRepeats));
    }

    std::wstring Alternation(int depth) {
        std::wstring pattern;
        const size_t branches = 1 + Pick(2);
        for (size_t b = 0; b < branches; ++b) {
            if (b > 0)
                pattern += L"|";
            const size_t pieces = 1 + Pick(3);
            for (size_t p = 0; p < pieces; ++p)
                pattern += Piece(depth);
        }
        return pattern;
    }

    std::mt19937& rng_;
    size_t groups_ = 0;
};

// Line ends besides \n that a random text may hold.
enum class OtherLineEnds { kNone, kUnicode, kAll };

std::wstring RandomText(std::mt19937& rng, OtherLineEnds otherLineEnds) {
    static const std::wstring kAlphabet = L"aabbAB_1 \n\"\\\xE9\x3A9\x3C9\t-";
    static const std::wstring kUnicodeLineEnds = L"\f\x85\x2028\x2029";
    static const std::wstring kAllLineEnds = kUnicodeLineEnds + L"\r\v\x10085";
    const size_t length = std::uniform_int_distribution<size_t>(0, 40)(rng);
    std::wstring text;
    for (size_t i = 0; i < length; ++i) {
        const bool lineEnd = otherLineEnds != OtherLineEnds::kNone && rng() % 6 == 0;
        const std::wstring& from = !lineEnd                               ? kAlphabet
                                   : otherLineEnds == OtherLineEnds::kAll ? kAllLineEnds
                                                                          : kUnicodeLineEnds;
        text += from[rng() % from.size()];
    }
    return text;
}

TEST(CompiledMatcherTest, RandomPatternsFindTheReferenceMatches) {
    std::mt19937 rng(20261215);
    RandomPattern patterns(rng);
    size_t compared = 0;
    size_t comparedOptimized = 0;     // with the start-of-match optimizations on
    size_t comparedByFirstUnits = 0;  // tried only where a first unit stands
    size_t comparedAtLineStarts = 0;  // of those, only at line starts
    size_t comparedPastRuns = 0;      // of those, past a leading run
    size_t comparedByMatchLines = 0;  // lexers that pass over lines where no match begins
    for (int i = 0; i < 20000; ++i) {
        const std::wstring pattern = patterns.Make();
        const PatternShape shape = ExaminePattern(pattern);
        if (!shape.portable)
            continue;  // a repeat of something that may be empty, say
        if (FindPatternError(pattern))
            continue;  // the reference refuses it, so it is never searched
        const auto regex = CompiledAsChosen(pattern);
        const auto unicodeRegex = CompiledAsChosen(pattern, true);
        ASSERT_TRUE(regex && unicodeRegex) << Readable(pattern);
        for (int t = 0; t < 4; ++t) {
            // Line ends that only the reference counts are never given to a line-end pattern,
            // and Unicode's only to one that counts them too.
            const bool otherLineEnds = t % 2 == 1;
            const std::wstring text = RandomText(rng, !otherLineEnds       ? OtherLineEnds::kNone
                                                      : shape.usesLineEnds ? OtherLineEnds::kUnicode
                                                                           : OtherLineEnds::kAll);
            const auto compiled =
                CompiledMatches(otherLineEnds && shape.usesLineEnds ? *unicodeRegex : *regex, text);
            if (!compiled)
                continue;
            const auto reference = ReferenceMatches(pattern, text);
            if (!reference)
                continue;
            ++compared;
            comparedOptimized += shape.startOptimizable ? 1 : 0;
            comparedByFirstUnits += regex->TriesOnlyAtFirstUnits() ? 1 : 0;
            comparedAtLineStarts += regex->TriesOnlyAtLineStarts() ? 1 : 0;
            comparedPastRuns += regex->PassesOverLeadingRuns() ? 1 : 0;
            comparedByMatchLines += regex->LexesOnlyLinesWithMatchUnits() ? 1 : 0;
            ASSERT_EQ(*compiled, *reference)
                << "pattern " << Readable(pattern) << "\ntext " << Readable(text);
        }
    }
    // The generator makes mostly patterns both libraries take, many without the constructs
    // that keep the start-of-match optimizations off, and many of the others searched by
    // their first units.
    EXPECT_GT(compared, 20000U);
    EXPECT_GT(comparedOptimized, 2000U);
    EXPECT_GT(comparedByFirstUnits, 2000U);
    EXPECT_GT(comparedAtLineStarts, 2000U);
    EXPECT_GT(comparedPastRuns, 500U);
    EXPECT_GT(comparedByMatchLines, 300U);
}

// A lexer whose skipped tokens hold no line feed lexes only the lines where a match can begin:
// strings that hold the comment's marker, a comment after a string on its line, lines without
// the marker between, a marker that is a line feed, and a match that spans lines.
TEST(CompiledMatcherTest, LexersPassOverLinesWhereNoMatchBegins) {
    const std::wstring text =
        L"\"a//b\" x // c\n\"d\"\n\n\"e\\\"//\" /* f\ng */ \"h\n//i \"j\n\"k\" l\n";
    for (const std::wstring pattern :
         {LR"((?>"[^"\\\n]*(?:\\[^\n][^"\\\n]*)*("|$))(*SKIP)(*F)|//[^\n]*|/\*.*?(\*/|\z))",
          LR"((?>"[^"\n]*"?)(*SKIP)(*F)|\n\K[^\n"]+)", LR"((?>"[^"\n]*"?)(*SKIP)(*F)|[a-k]\b)"}) {
        SCOPED_TRACE(Readable(pattern));
        const auto regex = CompiledAsChosen(pattern);
        ASSERT_TRUE(regex && regex->LexesOnlyLinesWithMatchUnits());
        EXPECT_EQ(CompiledMatches(*regex, text), ReferenceMatches(pattern, text));
    }
}

// Large texts go through the compiled matcher; a text with line ends that only the reference
// counts sends a pattern with ^ or $ back to it.
TEST(CompiledMatcherTest, LargeTextsFindTheReferenceMatches) {
    const std::wstring lexer = LR"((?>"[^"\n]*"|#.*?$)(*SKIP)(*F)|\b[A-Za-z_]\w*(?=\())";
    std::wstring text;
    while (text.size() < 100'000)
        text += L"call(x) \"f(\" # g(\n  h (y) i(";
    for (const std::wstring& withEnds : {text, text + L"\r\n# k(\f j(\r\n"}) {
        Matches found;
        testing::PlanOf(lexer)->Search(0, SearchText(withEnds), Collecting(found));
        EXPECT_EQ(std::optional(found), ReferenceMatches(lexer, withEnds));
    }
}

TEST(CompiledMatcherTest, ReadsHowATextEndsItsLines) {
    const struct {
        const wchar_t* text;
        TextLineEnds lineEnds;
    } cases[] = {
        {L"a\nb\t\xE9\x3A9\n", TextLineEnds::kLineFeeds},
        {L"a\vb\n", TextLineEnds::kLineFeeds},  // \v ends no line to the reference
        {L"a\fb\x85c\x2028d\x2029", TextLineEnds::kUnicode},
        {L"a\fb\vc", TextLineEnds::kReferenceOnly},  // but it does to the compiled matcher
        {L"a\r\nb", TextLineEnds::kReferenceOnly},
        {L"a\U00010085b", TextLineEnds::kReferenceOnly},
        {L"a\U00012029b\f", TextLineEnds::kReferenceOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Readable(c.text));
        EXPECT_EQ(ReadLineEnds(c.text), c.lineEnds);
    }
}

// The reference takes every unit whose low sixteen bits are those of U+0085, U+2028 or U+2029
// for a line end: U+10085, a Linear B sign, ends a line too.
// Texts are read 64 units at a time, each block passed over whole when it holds nothing but
// ASCII other than \v, \f and \r: one unit in any place of a block, or after the last one.
TEST(CompiledMatcherTest, ReadsTheLineEndsInEveryPlaceOfAText) {
    const struct {
        uint32_t unit;
        TextLineEnds lineEnds;
    } cases[] = {
        {'\f', TextLineEnds::kUnicode},          {0x85, TextLineEnds::kUnicode},
        {0x2028, TextLineEnds::kUnicode},        {'\r', TextLineEnds::kReferenceOnly},
        {0x12029, TextLineEnds::kReferenceOnly}, {0x80002028, TextLineEnds::kReferenceOnly},
        {'\v', TextLineEnds::kLineFeeds},        {'\n', TextLineEnds::kLineFeeds},
        {0x0E, TextLineEnds::kLineFeeds},        {0x7F, TextLineEnds::kLineFeeds},
        {0x80, TextLineEnds::kLineFeeds},        {0x1000C, TextLineEnds::kLineFeeds},
    };
    for (const auto& c : cases) {
        for (size_t place = 0; place < 130; ++place) {
            SCOPED_TRACE(::testing::Message() << std::hex << c.unit << " at " << std::dec << place);
            std::wstring text(130, L'a');
            text[place] = static_cast<wchar_t>(c.unit);
            ASSERT_EQ(ReadLineEnds(text), c.lineEnds);
        }
    }
}

TEST(CompiledMatcherTest, LineEndsOfTheReferenceBeyondTheFirstPlane) {
    const std::wstring pattern = L"b$|^c";
    for (const wchar_t* end : {L"\x10085", L"\x12028", L"\x22029", L"\x1000A"}) {
        SCOPED_TRACE(::testing::Message() << std::hex << static_cast<unsigned>(*end));
        std::wstring text;
        while (text.size() < 100'000)
            text += std::wstring(L"ab") + end + L"c\n";
        Matches found;
        testing::PlanOf(pattern)->Search(0, SearchText(text), Collecting(found));
        EXPECT_EQ(std::optional(found), ReferenceMatches(pattern, text));
    }
}

// A pattern shared by the conversions of a run turns to the compiled matcher once the small
// texts it searched add up to a large one; each text, its own line ends included, still gets
// the reference's matches, before and after the switch.
TEST(CompiledMatcherTest, SmallTextsOfARunSwitchToTheCompiledMatcherWithTheSameMatches) {
    const std::vector<std::wstring> patterns = {
        L"\\b(?:int|return)\\b\\s?", L"^#\\s*\\w+", L"//.*$",
        L"\"(?:[^\"\\\\\\n]|\\\\.)*\"|/\\*[\\s\\S]*?\\*/(*SKIP)(*F)|\\d+"};
    const std::vector<std::wstring> lines = {L"int x = 42; // a\n", L"#define Y \"s\\\"\"\n",
                                             L"/* 7 */ return 1;\r\n", L"\f\u2028 8\n"};
    for (const std::wstring& pattern : patterns) {
        SCOPED_TRACE(Readable(pattern));
        const auto plan = testing::PlanOf(pattern);
        for (size_t file = 0; file < 120; ++file) {
            std::wstring text;
            while (text.size() < 600)
                text += lines[(text.size() / 7 + file) % lines.size()];
            if (file % 3 != 0)  // without \r: line ends both matchers count alike
                std::erase(text, L'\r');
            Matches found;
            plan->Search(0, SearchText(text), Collecting(found));
            ASSERT_EQ(std::optional(found), ReferenceMatches(pattern, text)) << file;
        }
    }
}

}  // namespace
}  // namespace tintora
