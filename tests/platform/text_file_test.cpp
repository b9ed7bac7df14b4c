/*
 * Tests reading and writing of text files against real files in a temporary directory. The first
 * tests fix the text rules as input and output pairs: line ends, the 0x1A end mark and NUL bytes.
 * The later ones replace files and then check three things: the content, the status returned, and
 * the directory listing, which shows whether a temporary file was left behind. Links, permissions
 * and devices get their own checks, because replacing a file could disturb them.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::FileNames;
using testing::TempDir;

TEST(TextModeTest, ReadsLikeTheRuntimeTextMode) {
    // Only a CR directly before an LF is dropped, so CR CR LF keeps its first CR. The 0x1A literal
    // is split in two because c and d would otherwise be read as further hex digits, and the NUL
    // case gives its length because a plain literal would stop at the NUL.
    const struct {
        const char* name;
        std::string raw;
        std::string text;
    } cases[] = {
        {"CR LF becomes LF", "a\r\nb\r\n", "a\nb\n"},
        {"a lone CR stays", "a\rb\r", "a\rb\r"},
        {"CR CR LF keeps one CR", "a\r\r\n", "a\r\n"},
        {"CR LF first, last and twice", "\r\nab\r\n\r\nc\rd\r\n", "\nab\n\nc\rd\n"},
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
    // A line feed ends a line and does not start another: "a\n" is one line, while the doubled
    // feed in "a\n\nb" yields an empty line in the middle. Empty text has no lines at all.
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

TEST(TextFileTest, ASourceIsReadOnlyUpToItsFirstNul) {
    TempDir dir;
    // The seven bytes are a, CR, LF, b, NUL, c and 0x1A. The default read goes past the NUL and
    // stops before 0x1A, giving five bytes; with AtNulOrEndMark the read stops at the NUL but
    // keeps it, giving four.
    const std::string path = dir.Write("a.c", std::string("a\r\nb\0c\x1A", 7));
    EXPECT_EQ(ReadTextFile(path), std::string("a\nb\0c", 5));
    EXPECT_EQ(ReadTextFile(path, TextEnd::AtNulOrEndMark), std::string("a\nb\0", 4));
    // The stream variant returns raw bytes: the CR stays, so the result is five bytes long, again
    // with the NUL as the last one.
    std::istringstream in(std::string("x\r\ny\0z", 6));
    EXPECT_EQ(ReadStreamBytes(in, TextEnd::AtNulOrEndMark), std::string("x\r\ny\0", 5));
    // An endless source ends at once.
    EXPECT_EQ(ReadTextFile("/dev/zero", TextEnd::AtNulOrEndMark), std::string(1, '\0'));
}

TEST(TextFileTest, WriteWholeFileReplacesAFileWhole) {
    TempDir dir;
    const std::string path = dir.Write("out.html", "old");
    // Mode 0604 is one that a newly created file would hardly get by default, so finding it again
    // below shows that the mode was carried over to the new content.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    const std::string link = dir.Path("link.html");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);

    EXPECT_EQ(WriteWholeFile(link, "new"), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(path), "new");
    struct stat info;
    // lstat looks at the link itself, whereas the stat below follows it to the file.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link to the file it names";
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);

    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"link.html", "out.html"}))
        << "nothing left over";

    EXPECT_EQ(WriteWholeFile(dir.path(), "x"), WriteStatus::OpenFailed) << "a directory";
    // Root may write to a file whatever its mode, so this part holds for other users only.
    // Renaming over a file needs write permission on the directory alone, so the refusal expected
    // here has to come from the file's own mode.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        EXPECT_EQ(WriteWholeFile(path, "x"), WriteStatus::OpenFailed) << "a read-only file";
        EXPECT_EQ(testing::ReadBytes(path), "new");
    }
}

// A replacement is made beside the file it replaces, wherever links lead, and leaves nothing
// behind in the folders the paths pass through.
TEST(TextFileTest, WriteWholeFileWritesThroughLinksToOtherFolders) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path("real"));
    std::filesystem::create_directory(dir.Path("links"));
    const std::string file = dir.Write("real/out.html", "old");
    ASSERT_EQ(::symlink(file.c_str(), dir.Path("links/out.html").c_str()), 0);
    // A relative target is resolved from the folder that holds the link, so links/folder leads to
    // real.
    ASSERT_EQ(::symlink("../real", dir.Path("links/folder").c_str()), 0);

    EXPECT_EQ(WriteWholeFile(dir.Path("links/out.html"), "through a link"), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(file), "through a link");
    EXPECT_EQ(WriteWholeFile(dir.Path("links/folder/out.html"), "through a folder"),
              WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(file), "through a folder");
    // Here the file does not exist yet, so the write has to create it in the folder behind the
    // link.
    EXPECT_EQ(WriteWholeFile(dir.Path("links/folder/new.html"), "new"), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(dir.Path("real/new.html")), "new");

    struct stat info;
    ASSERT_EQ(::lstat(dir.Path("links/out.html").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(FileNames(dir.Path("real")), (std::vector<std::string>{"new.html", "out.html"}));
    EXPECT_EQ(FileNames(dir.Path("links")), (std::vector<std::string>{"folder", "out.html"}));
}

TEST(TextFileTest, WriteWholeFileReportsWhatWentWrong) {
    TempDir dir;
    const std::string path = dir.Path("out.html");
    EXPECT_EQ(WriteWholeFile(path, "a\nb"), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(path), "a\nb");
    EXPECT_EQ(WriteWholeFile(dir.Path("no/such/dir.html"), "x"), WriteStatus::OpenFailed);
}

TEST(TextFileTest, AReplacementTakesPiecesAndChangesNothingUntilCommitted) {
    TempDir dir;
    const std::string path = dir.Write("out.html", "old");
    {
        // The inner scope destroys the object without a Commit, which must discard the pieces and
        // their temporary file.
        FileReplacement abandoned(path);
        ASSERT_TRUE(abandoned.IsOpen());
        abandoned.Write("half a ");
        EXPECT_EQ(testing::ReadBytes(path), "old");
    }
    EXPECT_EQ(testing::ReadBytes(path), "old") << "never committed";
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"out.html"}) << "nothing left over";

    FileReplacement file(path);
    for (const char* piece : {"one ", "", "two ", "three"})
        file.Write(piece);
    EXPECT_EQ(testing::ReadBytes(path), "old");
    EXPECT_EQ(file.Commit(), WriteStatus::Ok);
    EXPECT_EQ(testing::ReadBytes(path), "one two three");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"out.html"});

    // Write on a replacement that did not open must be harmless, and Commit still reports the
    // failed opening, not a failed write.
    FileReplacement nowhere(dir.Path("no/such/dir.html"));
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.Write("x");
    EXPECT_EQ(nowhere.Commit(), WriteStatus::OpenFailed);
}

TEST(TextFileTest, AFailedWriteToADeviceLeavesTheDeviceAlone) {
    struct stat info;
    // On Linux, /dev/full can be opened but refuses written data as if the disk were full. Other
    // systems may lack it, hence the skip.
    if (::stat("/dev/full", &info) != 0)
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(WriteWholeFile("/dev/full", "data"), WriteStatus::WriteFailed);
    // The device must still exist afterwards: it was neither removed as a failed output nor
    // replaced by a regular file.
    EXPECT_EQ(::stat("/dev/full", &info), 0);
}

}  // namespace
}  // namespace tintora
