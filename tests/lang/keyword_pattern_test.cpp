/*
 * Pins down two text helpers by example: how a keyword is escaped before it becomes part of a
 * pattern, and how ReplaceAll treats overlapping, empty and inserted text.
 */
#include "lang/keyword_pattern.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(KeywordPatternTest, EscapeKeyword) {
    const struct {
        const wchar_t* input;
        const wchar_t* expected;
    } cases[] = {
        {L"a\\b", L"a\\\\b"},
        {L"(*)", L"\\(\\*\\)"},
        {L"\\(", L"\\\\\\("},
        {L"{[]}", L"\\{\\[\\]\\}"},
        {L"a+b", L"a+b"},
        {L"a.b|c?^$", L"a.b|c?^$"},
        {L"\u8868\u793A", L"\u8868\u793A"},
        {L"operator()", L"operator\\(\\)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "input length " << std::wstring(c.input).size());
        EXPECT_EQ(EscapeKeyword(c.input), c.expected);
    }
}

TEST(KeywordPatternTest, ReplaceAllNeverSearchesTheInsertedText) {
    EXPECT_EQ(ReplaceAll(L"a\\b\\", L"\\", L"\\\\"), L"a\\\\b\\\\");
    // The search goes on behind each replaced match: the first two letters become b, and the a
    // left over matches nothing.
    EXPECT_EQ(ReplaceAll(L"aaa", L"aa", L"b"), L"ba");
    EXPECT_EQ(ReplaceAll(L"abc", L"", L"x"), L"abc");
    EXPECT_EQ(ReplaceAll(L"abcb", L"b", L""), L"ac");

    // The narrow form changes its argument in place.
    std::string narrow = "a\nb\n";
    ReplaceAll(narrow, "\n", "\r\n");
    EXPECT_EQ(narrow, "a\r\nb\r\n");
}

}  // namespace
}  // namespace tintora
