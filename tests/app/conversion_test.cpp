// The conversion road's progress reports and messages, which the engine leaves to it.
#include "app/conversion.h"

#include <gtest/gtest.h>

#include "support/code_page_guard.h"
#include "support/temp_dir.h"
#include "support/test_translations.h"

namespace tintora {
namespace {

using testing::TempDir;

// Holds the reports in the order in which they came, progress as pairs of position and total.
struct Recorder {
    std::vector<std::pair<int32_t, int32_t>> progress;
    std::vector<std::string> messages;
};

// The callbacks write into the local recorder during the call. The fragment is dropped unless the
// caller passes html.
Recorder ConvertWith(const std::string& wordsPath, const std::string& source,
                     std::string* html = nullptr) {
    Recorder recorder;
    const std::string fragment = ConvertText(
        wordsPath, source,
        [&](int32_t position, int32_t total) { recorder.progress.emplace_back(position, total); },
        [&](const std::string& text) { recorder.messages.push_back(text); });
    if (html)
        *html = fragment;
    return recorder;
}

TEST(ConversionTest, ProgressRunsUpToTheTotalWithTheWriterLast) {
    TempDir dir;
    const Recorder recorder = ConvertWith(
        dir.Write(
            "w.txt",
            "<words>\nint\nfor\n<number>\n[0-9]+\n<regularexpression>\n//[^\\n]*\n\"[^\"]*\"\n"),
        "int x = 1;\n");
    std::vector<int32_t> positions;
    for (const auto& [position, total] : recorder.progress) {
        // The total has to be final from the first report on, or a progress bar would change its
        // scale midway.
        EXPECT_EQ(total, 28);
        positions.push_back(position);
    }
    // Positions rise but may skip values, as from 7 to 10, and the last step goes from 23 straight
    // to the total of 28.
    const std::vector<int32_t> expected{5,  6,  7,  10, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 28};
    EXPECT_EQ(positions, expected);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(ConversionTest, FailedRulesAndUnreadableWordsFilesAreWorded) {
    const testing::JapaneseMessages japanese;
    // The messages are compared with UTF-8 literals, so the process code page has to be UTF-8 as
    // well.
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    TempDir dir;
    const Recorder failed = ConvertWith(
        dir.Write("w.txt", "<number>\n(\n<words>\n+\n<regularexpression>\n[\nb\n"), "a b\n");
    // Each section opens with a pattern that is no valid regular expression. One message per
    // section is expected, naming that pattern, and the "b" after "[" adds none.
    EXPECT_EQ(failed.messages, (std::vector<std::string>{"数値初期化中にエラー発生:(\n",
                                                         "予約語初期化中にエラー発生:+\n",
                                                         "正規表現初期化中にエラー発生:[\n"}));
    // Failed rules must not leave the progress short of its total.
    EXPECT_EQ(failed.progress.back().first, failed.progress.back().second);

    // Without rules the conversion still runs, announcing nothing.
    const Recorder unreadable = ConvertWith("/nonexistent/w.txt", "a\n");
    EXPECT_EQ(unreadable.messages, std::vector<std::string>{"/nonexistent/w.txtが開けません。\n"});
    // Whoever receives these reports has to cope with a total of 0. The loop also passes if no
    // report came.
    for (const auto& [position, total] : unreadable.progress)
        EXPECT_EQ(total, 0);
}

// The second int stands inside the // comment, so both rules compete for the same text. The
// fragment made with both callbacks must equal the one made by the call without them.
TEST(ConversionTest, CallbacksDoNotChangeTheFragment) {
    TempDir dir;
    const std::string words = dir.Write(
        "w.txt", "<words color=\"#0000ff\">\nint\n<regularexpression color=\"#008000\">\n//.*\n");
    std::string with;
    ConvertWith(words, "int a; // int\n", &with);
    EXPECT_EQ(with, ConvertText(words, "int a; // int\n"));
}

}  // namespace
}  // namespace tintora
