#include "platform/code_page_detection.h"

#include <gtest/gtest.h>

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
            EXPECT_EQ(ToTextInput(text, kAutoCodePage).codePage, c.valid ? "UTF-8" : "CP932");
        }
    }
    EXPECT_EQ(ToTextInput(std::string(40, 'a'), kAutoCodePage).codePage, "CP932") << "ASCII";
}

}  // namespace
}  // namespace tintora
