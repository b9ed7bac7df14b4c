#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

class CodePageTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SetAnsiCodePage("CP932")); }
    void TearDown() override { SetAnsiCodePage(kDefaultCodePage); }
};

TEST_F(CodePageTest, ShiftJisCharactersWidenToOneUnitEach) {
    const std::string text =
        "\x83\x5C\x95\x5C"
        "a";  // "ソ表a": both second bytes are 0x5C
    EXPECT_EQ(ToWide(text), L"\u30BD\u8868a");
    EXPECT_EQ(ToAnsi(L"\u30BD\u8868a"), text);
}

TEST_F(CodePageTest, InvalidBytesSurviveTheRoundTrip) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"lone lead byte at the end", "ab\x81"},
        {"bytes that are never valid", "\x80\xA0\xFD\xFE\xFF"},
        {"lead byte with an invalid trail",
         "\x81\x7F"
         "c"},
        {"katakana and an invalid pair", "\xB1\x85\x20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring wide = ToWide(c.bytes);
        EXPECT_EQ(ToAnsi(wide), c.bytes);
    }
    EXPECT_EQ(ToWide("\x80"), std::wstring(1, kByteEscapeBase + 0x80));
}

TEST_F(CodePageTest, CharactersWithTwoByteSequencesKeepTheirBytes) {
    // Each pair decodes to one character, which encodes back only as the second sequence.
    for (const std::string bytes : {"\xED\x40", "\x87\x90",
                                    "a\xEE\xEC\x81\xE0"
                                    "b"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ToAnsi(ToWide(bytes)), bytes);
    }
    EXPECT_EQ(ToWide("\xFA\x5C\x81\xE0"), L"\u7E8A\u2252");  // the sequences encoding gives
}

TEST_F(CodePageTest, ConversionStopsAtNul) {
    EXPECT_EQ(ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(ToAnsi(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST_F(CodePageTest, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(ToAnsi(L"a\u00E9\U0001F600b"), "a??b");
}

TEST_F(CodePageTest, OtherCodePagesAreChosenByName) {
    ASSERT_TRUE(SetAnsiCodePage("UTF-8"));
    EXPECT_EQ(ToWide("\xE3\x82\xBD"), L"\u30BD");
    EXPECT_EQ(ToAnsi(ToWide("\xE3\x82")), "\xE3\x82");  // a cut-off sequence stays as it was
    // Beyond Unicode: no invented byte sequence.
    EXPECT_EQ(ToAnsi(std::wstring{L'a', static_cast<wchar_t>(0x110000), L'b'}), "a?b");
    EXPECT_FALSE(SetAnsiCodePage("NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(AnsiCodePage(), "UTF-8");
}

// Appending a short piece to a long text grows the text by about the piece: the fragment
// writer appends many short pieces to one long output.
TEST_F(CodePageTest, AppendingToALongTextGrowsItByThePieceOnly) {
    std::string out;
    out.reserve(2 << 20);
    out.assign(1 << 20, 'x');
    const size_t capacity = out.capacity();
    CodePageConverter utf8("UTF-8");
    for (int i = 0; i < 100; ++i)
        utf8.Encode(L"\u2014\u2014\u2014", out);  // three bytes each, more than first reserved
    EXPECT_EQ(out.size(), (1u << 20) + 900);
    EXPECT_EQ(out.capacity(), capacity);
}

// The code pages taken to keep ASCII without asking iconv do keep it, by iconv's own tables.
TEST_F(CodePageTest, TheCodePagesKnownToKeepAsciiKeepIt) {
    std::string ascii;
    for (int byte = 1; byte < 0x80; ++byte)
        ascii += static_cast<char>(byte);
    const std::wstring wide(ascii.begin(), ascii.end());
    for (const std::string_view name : kAsciiKeepingCodePages) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Decode(ascii, std::string(name)), wide);
        EXPECT_EQ(Encode(wide, std::string(name)), ascii);
        EXPECT_TRUE(CodePageKeepsAscii(std::string(name)));
    }
}

TEST_F(CodePageTest, OnlyAsciiCompatibleCodePagesCanBeChosen) {
    for (const char* name : {"UTF-8", "CP932", "EUC-JP", "ISO-8859-1", "ISO-2022-JP"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsAsciiCompatible(name));
    }
    // Their ASCII mark-up would come out in two or four bytes a character, or in EBCDIC.
    for (const char* name : {"UTF-16", "UTF-16LE", "UTF-32", "UCS-2", "UCS-4", "CP037"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsKnownCodePage(name));
        EXPECT_FALSE(IsAsciiCompatible(name));
        EXPECT_FALSE(SetAnsiCodePage(name));
        EXPECT_EQ(AnsiCodePage(), "CP932");
    }
    EXPECT_FALSE(IsKnownCodePage("NO-SUCH-CODE-PAGE"));
}

}  // namespace
}  // namespace tintora
