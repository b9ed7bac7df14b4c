#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::TempDir;

TEST(TextModeTest, ReadsLikeTheRuntimeTextMode) {
    const struct {
        const char* name;
        std::string raw;
        std::string text;
    } cases[] = {
        {"CR LF becomes LF", "a\r\nb\r\n", "a\nb\n"},
        {"a lone CR stays", "a\rb\r", "a\rb\r"},
        {"CR CR LF keeps one CR", "a\r\r\n", "a\r\n"},
        {"0x1A ends the text",
         "ab\x1A"
         "cd",
         "ab"},
        {"NUL bytes are kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToTextMode(c.raw), c.text);
    }
}

TEST(TextModeTest, SplitLinesDropsTheLineFeeds) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\n"), (Lines{"a"}));
    EXPECT_EQ(SplitLines(""), Lines{});
}

TEST(TextFileTest, ReadTextFileFailsOnMissingFilesAndDirectories) {
    TempDir dir;
    EXPECT_EQ(ReadTextFile(dir.Write("a.txt", "x\r\ny")), "x\ny");
    EXPECT_FALSE(ReadTextFile(dir.Path("missing")));
    EXPECT_FALSE(ReadTextFile(dir.path()));
}

TEST(TextFileTest, WriteWholeFileReportsWhatWentWrong) {
    TempDir dir;
    const std::string path = dir.Path("out.html");
    EXPECT_EQ(WriteWholeFile(path, "a\nb"), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(path), "a\nb");
    EXPECT_EQ(WriteWholeFile(dir.Path("no/such/dir.html"), "x"), WriteStatus::OpenFailed);
}

TEST(TextFileTest, AFailedWriteToADeviceLeavesTheDeviceAlone) {
    struct stat info;
    if (::stat("/dev/full", &info) != 0)
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(WriteWholeFile("/dev/full", "data"), WriteStatus::WriteFailed);
    EXPECT_EQ(::stat("/dev/full", &info), 0);
}

}  // namespace
}  // namespace tintora
