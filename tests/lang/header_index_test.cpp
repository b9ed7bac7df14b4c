// The index of words-file first lines: used while it is fresh, never once anything changed,
// and never needed.
#include "lang/header_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// A place that writes an index whatever the files' age.
HeaderIndexPlace Place(const TempDir& cache) {
    return {cache.path(), std::chrono::nanoseconds(0)};
}

// Gives the words files and their directory an old modification time, so that each change a
// test makes after the index was written shows in the times.
void AgeAll(const std::string& directory) {
    const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        ::utimensat(AT_FDCWD, entry.path().c_str(), old, 0);
    ::utimensat(AT_FDCWD, directory.c_str(), old, 0);
}

void Overwrite(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::vector<std::pair<std::string, std::string>> Lines(const std::vector<FirstLine>& lines) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const FirstLine& line : lines) {
        named.emplace_back(line.path.substr(line.path.rfind('/') + 1),
                           line.line.value_or("(none)"));
    }
    return named;
}

// Changes the index's copy of "a.txt"'s line (not its length), so that the test can tell
// whether a result came from the index or from the files.
void MarkIndex(const std::string& indexPath) {
    std::string text = ReadBytes(indexPath);
    text.replace(text.find("NAME=\"A\""), 8, "NAME=\"I\"");
    Overwrite(indexPath, text);
}

class HeaderIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const TempDir* dir : {&words_, &cache_}) {
            for (const auto& entry : std::filesystem::directory_iterator(dir->path()))
                std::filesystem::remove_all(entry.path());
        }
        words_.Write("a.txt", "<WORDSFILE NAME=\"A\" COMMAND=\"A\">\r\nrules\n");
        words_.Write("b.txt", "<WORDSFILE NAME=\"B\" COMMAND=\"B\">\n");
        words_.Write("empty.txt", "");
        words_.Write("other.dat", "<WORDSFILE NAME=\"D\" COMMAND=\"D\">\n");
        AgeAll(words_.path());
        indexPath_ = HeaderIndexPath(words_.path(), cache_.path());
    }

    TempDir words_, cache_;
    std::string indexPath_;
};

const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"a.txt", "<WORDSFILE NAME=\"A\" COMMAND=\"A\">"},
    {"b.txt", "<WORDSFILE NAME=\"B\" COMMAND=\"B\">"},
    {"empty.txt", "(none)"}};

TEST_F(HeaderIndexTest, AFreshIndexGivesWhatTheFilesGive) {
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), {})), kFiles);
    EXPECT_FALSE(testing::FileExists(indexPath_));
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), Place(cache_))), kFiles);
    ASSERT_TRUE(testing::FileExists(indexPath_));
    EXPECT_EQ(std::filesystem::status(indexPath_).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    MarkIndex(indexPath_);
    auto fromIndex = kFiles;
    fromIndex[0].second = "<WORDSFILE NAME=\"I\" COMMAND=\"A\">";
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), Place(cache_))), fromIndex);
    // Names and lines may hold any byte but a line end.
    words_.Write("c d\t\r.txt", "<WORDSFILE NAME=\"x\ty\r\" COMMAND=\"C\">");
    AgeAll(words_.path());
    const auto before = Lines(ReadFirstLines(words_.path(), Place(cache_)));
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), Place(cache_))), before);
    EXPECT_EQ(before[2].second, "<WORDSFILE NAME=\"x\ty\r\" COMMAND=\"C\">");
}

// Each change of the folder shows at once, though the index was fresh just before.
TEST_F(HeaderIndexTest, AnyChangeOfTheFilesMakesTheIndexStale) {
    const std::string a = words_.Path("a.txt");
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {"a file edited in place, same size",
         [&] { words_.Write("a.txt", "<WORDSFILE NAME=\"E\" COMMAND=\"A\">\r\nrules\n"); },
         {{"a.txt", "<WORDSFILE NAME=\"E\" COMMAND=\"A\">"}, kFiles[1], kFiles[2]}},
        {"a file added",
         [&] { words_.Write("c.txt", "<WORDSFILE NAME=\"C\" COMMAND=\"C\">"); },
         {kFiles[0], kFiles[1], {"c.txt", "<WORDSFILE NAME=\"C\" COMMAND=\"C\">"}, kFiles[2]}},
        {"a file removed", [&] { std::filesystem::remove(a); }, {kFiles[1], kFiles[2]}},
        {"a file renamed",
         [&] { std::filesystem::rename(a, words_.Path("z.txt")); },
         {kFiles[1], kFiles[2], {"z.txt", kFiles[0].second}}},
        {"a file replaced by another",
         [&] { std::filesystem::rename(words_.Path("b.txt"), a); },
         {{"a.txt", kFiles[1].second}, kFiles[2]}},
        {"an index naming another folder",
         [&] {
             std::string text = ReadBytes(indexPath_);
             text.replace(text.find(words_.path()), words_.path().size(), words_.path() + "x");
             Overwrite(indexPath_, text);
         },
         kFiles},
        {"a truncated index",
         [&] {
             std::filesystem::resize_file(indexPath_, std::filesystem::file_size(indexPath_) - 3);
         },
         kFiles},
        {"an index others may write", [&] { ::chmod(indexPath_.c_str(), 0620); }, kFiles},
        {"an index naming a size beyond its end",
         [&] {
             // The name size of the first entry, the field before its line size.
             std::string text = ReadBytes(indexPath_);
             const size_t lineEnd = text.find("\na.txt<");
             const size_t lineSize = text.rfind(' ', lineEnd);
             const size_t nameSize = text.rfind(' ', lineSize - 1);
             text.replace(nameSize + 1, lineSize - nameSize - 1, "18446744073709551615");
             Overwrite(indexPath_, text);
         },
         kFiles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ReadFirstLines(words_.path(), Place(cache_));
        MarkIndex(indexPath_);
        c.change();
        EXPECT_EQ(Lines(ReadFirstLines(words_.path(), Place(cache_))), c.expected);
        // Then the index is rewritten and fresh again.
        AgeAll(words_.path());
        ReadFirstLines(words_.path(), Place(cache_));
        EXPECT_EQ(Lines(ReadFirstLines(words_.path(), Place(cache_))), c.expected);
    }
}

// The index is a copy and never needed: where it cannot be written, or while the files are too
// young for their times to tell a change, the files are read, and nothing is said.
TEST_F(HeaderIndexTest, WithoutAnIndexTheFilesAreRead) {
    const std::string notAFolder = cache_.Write("file", "");
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), {notAFolder + "/tintora"})), kFiles);
    // Files changed a moment ago (as every file's change time is here).
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), {cache_.path()})), kFiles);
    EXPECT_FALSE(testing::FileExists(indexPath_));
    // A missing cache folder is made, the user's own.
    const std::string made = cache_.Path("made/tintora");
    AgeAll(words_.path());
    EXPECT_EQ(Lines(ReadFirstLines(words_.path(), {made, std::chrono::nanoseconds(0)})), kFiles);
    EXPECT_TRUE(testing::FileExists(HeaderIndexPath(words_.path(), made)));
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tintora
