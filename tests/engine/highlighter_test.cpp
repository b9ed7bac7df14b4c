#include "engine/highlighter.h"

#include <gtest/gtest.h>

#include "html/fragment_writer.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/temp_dir.h"
#include "support/test_translations.h"

namespace tintora {
namespace {

using testing::TempDir;

TEST(HighlighterTest, SetSourceFramesTheText) {
    const testing::ScopedCodePage codePage("CP932");
    ASSERT_TRUE(codePage.ok());
    CHighlighter highlighter;
    highlighter.SetSource("");
    EXPECT_EQ(highlighter.source, L" \n");
    EXPECT_EQ(highlighter.attrs.size(), 2u);

    highlighter.SetSource("\x83\x5C\x95\x5C");
    EXPECT_EQ(highlighter.source, L" \u30BD\u8868\n");
    EXPECT_EQ(highlighter.attrs.size(), 4u);
    for (size_t i = 0; i < highlighter.attrs.size(); ++i)
        EXPECT_EQ(highlighter.attrs[i], CharAttr{});

    highlighter.SetSource(std::string("ab\0cd", 5));
    EXPECT_EQ(highlighter.source, L" ab\n");
}

struct Recorder {
    std::vector<std::pair<int32_t, int32_t>> progress;
    std::vector<std::string> messages;
};

Recorder RunWith(const std::string& words, const std::string& source, CHighlighter& highlighter) {
    TempDir dir;
    Recorder recorder;
    highlighter.progressCallback = [&](int32_t position, int32_t total) {
        recorder.progress.emplace_back(position, total);
    };
    highlighter.messageCallback = [&](const std::string& text) {
        recorder.messages.push_back(text);
    };
    highlighter.LoadWordsFile(dir.Write("w.txt", words));
    highlighter.SetSource(source);
    highlighter.Analyze();
    WriteHtml(highlighter);
    highlighter.progressCallback = nullptr;
    highlighter.messageCallback = nullptr;
    return recorder;
}

TEST(HighlighterTest, ProgressReportsFollowTheUnitsOfEachRule) {
    CHighlighter highlighter;
    const Recorder recorder =
        RunWith("<words>\nint\nfor\n<number>\n[0-9]+\n<regularexpression>\n//[^\\n]*\n\"[^\"]*\"\n",
                "int x = 1;\n", highlighter);
    ASSERT_EQ(highlighter.progressTotal, 28);
    std::vector<int32_t> positions;
    for (const auto& [position, total] : recorder.progress) {
        EXPECT_EQ(total, 28);
        positions.push_back(position);
    }
    const std::vector<int32_t> expected{5,  6,  7,  10, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 28};
    EXPECT_EQ(positions, expected);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(HighlighterTest, FailedRulesReportOneMessageAndStillAdvance) {
    const testing::JapaneseMessages japanese;
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    CHighlighter highlighter;
    const Recorder recorder =
        RunWith("<number>\n(\n<words>\n+\n<regularexpression>\n[\nb\n", "a b\n", highlighter);
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"数値初期化中にエラー発生:(\n",
                                                           "予約語初期化中にエラー発生:+\n",
                                                           "正規表現初期化中にエラー発生:[\n"}));
    EXPECT_EQ(recorder.progress.back(),
              std::make_pair(highlighter.progressTotal, highlighter.progressTotal));
}

TEST(HighlighterTest, AnUnreadableWordsFileIsReported) {
    const testing::JapaneseMessages japanese;
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    CHighlighter highlighter;
    std::vector<std::string> messages;
    highlighter.messageCallback = [&](const std::string& text) { messages.push_back(text); };
    highlighter.LoadWordsFile("/nonexistent/w.txt");
    EXPECT_EQ(messages, std::vector<std::string>{"/nonexistent/w.txtが開けません。\n"});
    EXPECT_EQ(highlighter.progressTotal, 0);
}

TEST(HighlighterTest, CallbacksDoNotChangeTheFragment) {
    const std::string words =
        "<words color=\"#0000ff\">\nint\n<regularexpression color=\"#008000\">\n//.*\n";
    CHighlighter with;
    RunWith(words, "int a; // int\n", with);
    TempDir dir;
    CHighlighter without;
    without.LoadWordsFile(dir.Write("w.txt", words));
    without.SetSource("int a; // int\n");
    without.Analyze();
    WriteHtml(without);
    EXPECT_EQ(with.GetHtml(), without.GetHtml());
}

}  // namespace
}  // namespace tintora
