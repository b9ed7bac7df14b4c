#include "platform/code_page_detection.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace tintora {
namespace {

// Each sequence at every offset in a long ASCII text, so that it lands at each place of the
// eight-byte steps in which ASCII is skipped.
TEST(CodePageDetectionTest, Utf8IsJudgedWhereverItsBytesFall) {
    const struct {
        const char* name;
        std::string sequence;
        bool valid;
    } cases[] = {
        {"two bytes", "\xC3\xA9", true},          {"three bytes", "\xE3\x81\x82", true},
        {"four bytes", "\xF0\x9F\x98\x80", true}, {"a lone continuation byte", "\x80", false},
        {"a cut sequence", "\xE3\x81", false},    {"an overlong form", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},   {"past U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const auto& c : cases) {
        for (size_t offset = 0; offset < 20; ++offset) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(offset));
            const std::string text = std::string(offset, 'a') + c.sequence + std::string(13, 'b');
            EXPECT_EQ(IsValidUtf8(text), c.valid);
            EXPECT_EQ(ToTextInput(text, kAutoCodePage).codePage == "UTF-8", c.valid);
        }
    }
    EXPECT_EQ(ToTextInput(std::string(40, 'a'), kAutoCodePage).codePage, "CP932") << "ASCII";
}

// Text that is not UTF-8: CP932 wherever it reads the text whole (a few bytes of Japanese look
// like Latin-1 to any detector), the detector's answer where CP932 cannot read it or it sees
// EUC-JP.
TEST(CodePageDetectionTest, TextThatIsNotUtf8IsReadInTheCodePageItIsIn) {
    const std::wstring japanese = L"int x; // 日本語のコメントです。変換します\n";
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;
        std::string codePage;  // empty: any that reads the text
    } cases[] = {
        {"a short CP932 comment", "// \x95\x5C\x8E\xA6\n", L"// 表示\n", "CP932"},
        {"a CP932 line", Encode(japanese, "CP932"), japanese, "CP932"},
        {"EUC-JP", Encode(japanese, "EUC-JP"), japanese, "EUC-JP"},
        {"Latin-1", "r\xE9sum\xE9\n", L"résumé\n", ""},
        {"German Latin-1",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\n",
         L"Grüße aus Köln\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextInput input = ToTextInput(c.bytes, kAutoCodePage);
        EXPECT_EQ(Decode(input.text, input.codePage), c.text) << input.codePage;
        if (!c.codePage.empty()) {
            EXPECT_EQ(input.codePage, c.codePage);
        }
    }
}

TEST(CodePageDetectionTest, Utf16InEitherByteOrderIsReadByItsMark) {
    using namespace std::string_literals;
    for (const std::string& bytes : {"\xFF\xFEi\0n\0t\0\r\0\n\0"s, "\xFE\xFF\0i\0n\0t\0\r\0\n"s}) {
        const TextInput input = ToTextInput(bytes, kAutoCodePage);
        EXPECT_EQ(input.text, "int\n");
        EXPECT_EQ(input.codePage, "UTF-8");
    }
}

}  // namespace
}  // namespace tintora
