/*
 * Runs BatchConvert on sources in a temporary directory and compares the bytes it writes, or the
 * message it returns, with expected ones. The fixture puts CP932 in force and writes a words file
 * that colours int blue. ConvertText there goes through Convert and reads the output file back,
 * while tests that need the page, another words file or their own streams call BatchConvert
 * directly.
 */
#include "app/batch_convert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "app/conversion.h"
#include "html/preview_page.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::ReadBytes;
using testing::TempDir;

class BatchConvertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test converts in the
        // wrong code page.
        ASSERT_TRUE(codePage_.ok());
        words_ = dir_.Write("w.txt", "<words color=\"#0000ff\">\nint\n");
    }

    BatchResult Convert(const std::string& source, const std::string& output,
                        const std::string& input = {}) {
        std::istringstream in(input);
        // Empties what an earlier conversion in the same test may have left.
        out_.str("");
        return BatchConvert({.sourcePath = source, .outputPath = output, .wordsPath = words_}, in,
                            out_);
    }
    // Each call overwrites in.c and out.html, so the result is returned as bytes and stays
    // comparable after the next call. The check is EXPECT_TRUE because the ASSERT forms do not
    // compile in a function that returns a value.
    std::string ConvertText(const std::string& text) {
        const std::string source = dir_.Write("in.c", text);
        EXPECT_TRUE(Convert(source, dir_.Path("out.html")).ok());
        return ReadBytes(dir_.Path("out.html"));
    }

    testing::ScopedCodePage codePage_{"CP932"};
    TempDir dir_;
    std::string words_;
    std::ostringstream out_;
};

// CRLF ends and a missing last line end must give the bytes of the LF source. The blank after int
// is written as &nbsp; in the black run that follows, and that run also takes in the line end.
TEST_F(BatchConvertTest, LineEndsAndTheLastLineConvertAlike) {
    const std::string lf = ConvertText("int a;\nint b;\n");
    EXPECT_EQ(ConvertText("int a;\r\nint b;\r\n"), lf);
    EXPECT_EQ(ConvertText("int a;\nint b;"), lf);
    EXPECT_EQ(
        lf,
        "<pre><font color=\"#0000ff\">int</font><font color=\"#000000\">&nbsp;a;\n</font><font "
        "color=\"#0000ff\">int</font><font color=\"#000000\">&nbsp;b;\n</font><a "
        "href=\"https://tintora.example/\">"
        "<Powerd by Orin Vask></a></pre>");
}

// No input still gives one black run that holds a single line end.
TEST_F(BatchConvertTest, AnEmptySourceGivesTheEmptyFragment) {
    EXPECT_EQ(
        ConvertText(""),
        "<pre><font color=\"#000000\">\n</font><a href=\"https://tintora.example/\"><Powerd by "
        "Orin Vask></a></pre>");
}

// 0x83 0x5C is one double-byte character whose second byte equals the ASCII backslash. The search
// includes the tags on both sides, so a replaced, escaped or added byte makes it fail.
TEST_F(BatchConvertTest, BytesInvalidInTheCodePageComeOutUnchanged) {
    const std::string html = ConvertText("\x80\xFF\x83\x5C\n");
    EXPECT_NE(html.find(">\x80\xFF\x83\x5C\n</font><a"), std::string::npos);
}

TEST_F(BatchConvertTest, UnreadableSourcesCreateNoOutput) {
    const std::pair<std::string, std::string> cases[] = {
        {dir_.Path("missing.c"), " (No such file or directory)."},
        {dir_.path(), " (Is a directory)."},
    };
    for (const auto& [source, reason] : cases) {
        SCOPED_TRACE(source);
        const BatchResult result = Convert(source, dir_.Path("out.html"));
        EXPECT_EQ(result.message, "Cannot open " + source + reason);
        EXPECT_FALSE(testing::FileExists(dir_.Path("out.html")));
    }
}

// A words file that has gone since the languages were listed fails the conversion, and no
// fragment without colours takes the output's place.
TEST_F(BatchConvertTest, AWordsFileThatCannotBeReadIsAFailure) {
    // The source is readable, which leaves the words file as the only input that can fail.
    const std::string source = dir_.Write("in.c", "int\n");
    std::istringstream in;
    const BatchResult result = BatchConvert(
        {.sourcePath = source, .outputPath = dir_.Path("out.html"), .wordsPath = dir_.Path("gone")},
        in, out_);
    EXPECT_EQ(result.message, "The words file " + dir_.Path("gone") + " cannot be opened.");
    EXPECT_FALSE(testing::FileExists(dir_.Path("out.html")));
}

TEST_F(BatchConvertTest, OutputFailuresAreReported) {
    const std::string source = dir_.Write("in.c", "int\n");
    // The directory "no" does not exist, and the conversion must not create it.
    const std::string noDir = dir_.Path("no/out.html");
    EXPECT_EQ(Convert(source, noDir).message,
              "Cannot open " + noDir + " (No such file or directory).");
    EXPECT_FALSE(testing::FileExists(noDir));

    struct stat info;
    // /dev/full can be opened but refuses each write for lack of space, which tells the write
    // message from the open message. Systems without the device skip this check.
    if (::stat("/dev/full", &info) == 0) {
        EXPECT_EQ(Convert(source, "/dev/full").message,
                  "Cannot write to /dev/full (No space left on device).");
    }
}

TEST_F(BatchConvertTest, StandardStreamsAndThePage) {
    std::istringstream in("int\r\n");
    std::ostringstream out;
    ASSERT_TRUE(
        BatchConvert({.sourcePath = "-", .outputPath = "-", .wordsPath = words_, .page = true}, in,
                     out)
            .ok());
    const std::string page = out.str();
    // With 0 as its last argument rfind can match only at the start of the page, so the result 0
    // means that the page begins with this text.
    EXPECT_EQ(
        page.rfind(
            "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=shift_jis\">\n"
            "<title>\x83\x65\x83\x42\x83\x93\x83\x67\x83\x89\x81\x49\x81\x49</title>\n</head>\n"
            "<body bgcolor=\"#FFFFFF\" text=\"#000000\"><pre>",
            0),
        0u);
    // 15 is the length of the expected tail: 6 for </pre>, 7 for </html> and two line ends.
    EXPECT_EQ(page.substr(page.size() - 15), "</pre>\n</html>\n");
}

// A large source is written out piece by piece, in parts two at a time: the file holds the same
// page as the one made from the whole fragment, each lone CR removed.
TEST_F(BatchConvertTest, ALargePageArrivesWhole) {
    // The loop stops at the first size of 1.5 MiB (1572864 bytes) or more: 92522 lines of 17
    // bytes, 1572874 in all. Each line has a lone CR inside its comment.
    std::string text;
    while (text.size() < (size_t{3} << 20) / 2)
        text += "int a; /* \r */ b\n";
    const std::string source = dir_.Write("large.c", text);
    const std::string output = dir_.Path("large.html");
    std::istringstream in;
    ASSERT_TRUE(BatchConvert(
                    {.sourcePath = source, .outputPath = output, .wordsPath = words_, .page = true},
                    in, out_)
                    .ok());
    // The namespace is spelled out because the fixture's own ConvertText would hide this one.
    const std::string expected = MakePreviewPage(
        tintora::ConvertText(words_, text, ConversionSettings{"CP932", "CP932"}), "CP932");
    // Without this check, a CR left in both pages would go unnoticed by the comparison below.
    EXPECT_EQ(expected.find('\r'), std::string::npos);
    // EXPECT_EQ would print both pages, each over a megabyte, on a mismatch.
    EXPECT_TRUE(ReadBytes(output) == expected);
}

}  // namespace
}  // namespace tintora
