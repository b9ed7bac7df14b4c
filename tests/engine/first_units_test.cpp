// The units a match attempt can begin with, read off a pattern.
#include "engine/first_units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/portable_pattern.h"

namespace tintora {
namespace {

// The set as text: each unit below the last entry that it holds, the last entry as "+".
std::wstring Listed(const FirstUnits& units) {
    std::wstring listed;
    for (size_t unit = 0; unit + 1 < units.size(); ++unit) {
        if (units[unit])
            listed += static_cast<wchar_t>(unit);
    }
    return listed + (units.back() ? L"+" : L"");
}

TEST(FirstUnitsTest, ReadsTheUnitsEveryBranchBeginsWith) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* units;
    };
    const Case cases[] = {
        // A lexer: the skipped tokens count too.
        {LR"((?>#.*?$|('''|""")(?:[^'"\\]+|\\.)*(\1|\z))(*SKIP)(*F)|(['"])[^\n]*?\3)", L"\"#'"},
        {LR"(\b[rRbB]?(?=['"])['"])", L"\"'BRbr"},  // look-aheads are passed over
        {LR"(a?b*c)", L"abc"},
        {LR"((?<!\\)\K(?:x|y)+)", L"xy"},
        {LR"(^[ \t]*@)", L"\t @"},
        {LR"([a-c\x2D\n])", L"\n-abc"},
        {LR"(\x{41}|\x{3A9}|\Qq\E)", L"Aq+"},  // U+03A9 and up as one
        {LR"(\d\w)", L"0123456789"},
        {LR"((?i)[a-b]x|(?i:c))", L"ABCabc+"},  // the Kelvin sign is a k without case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        const auto units = FirstUnitsOf(c.pattern);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(Listed(*units), c.units);
    }
}

// Units beyond ASCII fold by each library's own rules (U+017F is an s without case to one of
// them), and \w or \s may hold some of them: such sets are taken whole, or all of those units.
TEST(FirstUnitsTest, TakesEveryUnitWhereCaseOrClassesBeyondAsciiCouldMatter) {
    for (const wchar_t* pattern : {L"(?i)\x17F", L"(?i:\xE9)", L"(?i)\\w", L"."}) {
        SCOPED_TRACE(testing::Message() << std::wstring(pattern).size());
        const auto units = FirstUnitsOf(pattern);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(CountFirstUnits(*units), units->size() - 1);
    }
    EXPECT_EQ(CountFirstUnits(*FirstUnitsOf(L"\\w")), 63 + 127);
    EXPECT_EQ(CountFirstUnits(*FirstUnitsOf(L"[^\\x00-\\x7e]")), 1 + 127);
}

TEST(FirstUnitsTest, NoSetWhereAnAttemptMayConsumeNothing) {
    for (const wchar_t* pattern :
         {L"a|", L"x*", L"(?=a)", L"\\b", L"(a?)\\1", L"(?:a|b?)", L"a|^", L"\\Q\\E"}) {
        SCOPED_TRACE(testing::Message() << std::string(pattern, pattern + wcslen(pattern)));
        EXPECT_FALSE(FirstUnitsOf(pattern).has_value());
    }
}

// The text's second half holds the units close together, where the finder changes how it finds
// them.
TEST(FirstUnitFinderTest, FindsEachPlaceWhereAUnitOfTheSetStands) {
    std::wstring text;
    for (int i = 0; i < 500; ++i)
        text += std::wstring(80, L'.') + L"a<b \"c\"";
    for (int i = 0; i < 2000; ++i)
        text += L" <\x3A9>\n#x'y' \x100 <";
    for (const wchar_t* pattern :
         {L"<", L"[<#]", L"['\"#\n]", L"[<>#'\"]", L"\\x{3A9}|[#<]", L"\\S"}) {
        SCOPED_TRACE(testing::Message() << std::string(pattern, pattern + wcslen(pattern)));
        const FirstUnits units = *FirstUnitsOf(pattern);
        std::vector<size_t> expected;
        for (size_t i = 0; i < text.size(); ++i) {
            if (HoldsUnit(units, text[i]))
                expected.push_back(i);
        }
        std::vector<size_t> found;
        FirstUnitFinder finder(units, text);
        for (size_t at = 0; (at = finder.Next(at)) < text.size(); ++at)
            found.push_back(at);
        EXPECT_EQ(found, expected);
    }
}

// What may stand after first in an attempt, as text: "*" for anything, "+" for the last entry.
std::wstring Followers(const SecondUnits& units, wchar_t first) {
    const auto& after = units[static_cast<size_t>(first)];
    if (after.all())
        return L"*";
    std::wstring listed;
    for (size_t unit = 0; unit + 1 < after.size(); ++unit) {
        if (after[unit])
            listed += static_cast<wchar_t>(unit);
    }
    return listed + (after[after.size() - 1] ? L"+" : L"");
}

TEST(FirstUnitsTest, ReadsWhatMayFollowEachFirstUnit) {
    const struct {
        const wchar_t* pattern;
        wchar_t first;
        const wchar_t* followers;
    } cases[] = {
        {LR"((?>("""|''').*?(\1|\z))(*SKIP)(*F)|'[^'\n]*')", L'"', L"\""},
        {LR"((?>#.*?$)(*SKIP)(*F)|(["'])(?<!\w.)\1\1)", L'"', L"\"'"},  // a group of one unit
        {LR"((?>#.*?$)(*SKIP)(*F)|(["'])(?<!\w.)\1\1)", L'#', L"*"},
        {L"a(?=b)c|xy", L'a', L"c"},  // look-arounds are passed over
        {L"ab?c|b", L'a', L"bc"},
        {L"a*b", L'a', L"ab"},
        {L"(?:ab){2}|z", L'a', L"b"},
        {L"(?:ab)+c", L'b', L""},    // not a first unit
        {L"x{2}y|zz", L'x', L"xy"},  // a repeat's count is not read
        {L"(?i)ab|cd", L'A', L"Bb+"},
        {LR"((a|b)\1|cd)", L'c', L"d"},
        {LR"(\Qab\E|cd)", L'a', L"*"},  // only the first unit of quoted text is read
        {LR"((a?)x\1|qr)", L'q', L"r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern))
                                        << " after " << static_cast<char>(c.first));
        const auto units = SecondUnitsOf(c.pattern);
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(Followers(*units, c.first), c.followers);
    }
    // Where no first unit narrows what follows it, or an attempt may consume nothing.
    for (const wchar_t* pattern : {L"ab*|c", L"a.", LR"((a?)\1b)", L"a?"}) {
        SCOPED_TRACE(testing::Message() << std::string(pattern, pattern + wcslen(pattern)));
        EXPECT_FALSE(SecondUnitsOf(pattern).has_value());
    }
}

TEST(FirstUnitsTest, TellsPatternsWhoseAttemptsAllBeginAtLineStarts) {
    for (const wchar_t* pattern :
         {L"^a", L"^(?:a|b)|^c", L"(?:^a|(?i)^b)c", L"(^)x", L"(?i)^a", L"(?>^a|^b)"}) {
        SCOPED_TRACE(testing::Message() << std::string(pattern, pattern + wcslen(pattern)));
        EXPECT_TRUE(BeginsAtLineStarts(pattern));
    }
    for (const wchar_t* pattern :
         {L"a^", L"^a|b", L"(?:^)?a", L"(?=^)a", L"\\A^a", L"(?:^a|b)", L"\\^a", L"[\\^]a", L""}) {
        SCOPED_TRACE(testing::Message() << std::string(pattern, pattern + wcslen(pattern)));
        EXPECT_FALSE(BeginsAtLineStarts(pattern));
    }
}

TEST(FirstUnitsTest, ReadsTheRunALineRuleOpensWith) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* run;   // nullptr: no such run
        const wchar_t* rest;  // the units the rest of a match begins with
    } cases[] = {
        {LR"(^[ \t]*\K(?:"[^"\n]*"|'[^'\n]*')(?=[ \t]*=))", L"\t ", L"\"'"},
        {LR"(^[ \t]*+(?i:from)\b)", L"\t ", L"Ff+"},  // possessive; case in the rest only
        {LR"(^ {0,3}#{1,6})", L" ", L"#"},
        {LR"(^-?(?<!x)y)", L"-", L"y"},           // look-behinds are passed over
        {LR"(^[ \t]*[^=])", nullptr, nullptr},    // the rest may begin with a run unit
        {LR"(^[ \t]*x?)", nullptr, nullptr},      // or consume nothing
        {LR"(^[ \t]*a|^b)", nullptr, nullptr},    // two branches
        {LR"(^\s*a)", nullptr, nullptr},          // a run through line ends
        {LR"(^[^a]*a)", nullptr, nullptr},        // or beyond ASCII
        {LR"(^[a-c]*(?i:d))", nullptr, nullptr},  // letters of a caseless pattern
        {LR"(^(?:ab)*c)", nullptr, nullptr},      // a run of more than one unit at a time
        {LR"(^[ \t]+a)", nullptr, nullptr},       // no repeat that may take none
        {LR"((?i)^[ \t]*a)", nullptr, nullptr},   // not opening with ^
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        const auto run = LeadingRunOf(c.pattern);
        ASSERT_EQ(run.has_value(), c.rest != nullptr);
        if (run) {
            EXPECT_EQ(Listed(run->run), c.run);
            EXPECT_EQ(Listed(run->rest), c.rest);
        }
    }
}

TEST(FirstUnitsTest, LexersWhoseSkippedTokensHoldNoLineFeed) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* matchUnits;  // nullptr: not such a lexer
    } cases[] = {
        {LR"((?>"[^"\n]*")(*SKIP)(*F)|//[^\n]*|/\*)", L"/"},
        {LR"((?>'[^'\n]*'|"(?![^\n]*\n)[^"\n]*")(*SKIP)(*F)|\n\K#)", L"\n"},  // look-aheads
        {LR"((?>"[^"]*")(*SKIP)(*F)|//)", nullptr},                           // [^"] holds \n
        {LR"((?>/\*.*?\*/)(*SKIP)(*F)|")", nullptr},                          // so does the dot
        {LR"((?>a\s)(*SKIP)(*F)|b)", nullptr},
        {LR"((?>a\Qx\E)(*SKIP)(*F)|b)", nullptr},      // quoted text is not read
        {LR"((?>"[^"\n]*")(*SKIP)(*F)|b?)", nullptr},  // a match may consume nothing
        {LR"(//[^\n]*)", nullptr},                     // no skipped tokens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        const PatternShape shape = ExaminePattern(c.pattern);
        ASSERT_TRUE(shape.portable);
        const auto units = LineLocalMatchUnits(c.pattern, shape.skipVerbs);
        ASSERT_EQ(units.has_value(), c.matchUnits != nullptr);
        if (units) {
            EXPECT_EQ(Listed(*units), c.matchUnits);
        }
    }
}

TEST(FirstUnitsTest, LineStartsFollowEachLineFeed) {
    EXPECT_EQ(LineStartsOf(L""), (std::vector<size_t>{0}));
    EXPECT_EQ(LineStartsOf(L"a\n\nbc\r\n"), (std::vector<size_t>{0, 2, 3, 7}));
}

}  // namespace
}  // namespace tintora
