// The program run as a process, without a display: options, exit statuses, pipes.
#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("words/c.txt",
                   "<WORDSFILE NAME=\"C\" COMMAND=\"CPP\" PRIORITY=\"1\">\n<words "
                   "color=\"#0000ff\">\nint\n");
        dir_.Write(
            "words/p.txt",
            "<WORDSFILE NAME=\"Pascal\" COMMAND=\"PAS\">\n<words color=\"#ff0000\">\nbegin\n");
        source_ = dir_.Write("a.c", "int begin;\n");
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}};
    }

    TempDir dir_;
    std::string source_;
    std::map<std::string, std::string> env_;
};

TEST_F(ProgramTest, ConvertsWithTheLanguageOfTheKey) {
    const auto result = RunProgram({source_, dir_.Path("a.html"), "pas"}, env_);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(ReadBytes(dir_.Path("a.html")).find("<font color=\"#ff0000\">begin"),
              std::string::npos);
    // An unknown key converts with the first language.
    EXPECT_EQ(RunProgram({source_, dir_.Path("b.html"), "COBOL", "ignored"}, env_).exitCode, 0);
    EXPECT_NE(ReadBytes(dir_.Path("b.html")).find("<font color=\"#0000ff\">int"),
              std::string::npos);
}

TEST_F(ProgramTest, ThePipeGivesTheSameBytesAsFiles) {
    ASSERT_EQ(RunProgram({source_, dir_.Path("a.html"), "CPP"}, env_).exitCode, 0);
    const auto piped = RunProgram({"-", "-", "CPP"}, env_, ReadBytes(source_));
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.out, ReadBytes(dir_.Path("a.html")));
}

TEST_F(ProgramTest, PageWritesTheWholePreviewPage) {
    auto env = env_;
    env["TINTORA_ENCODING"] = "UTF-8";
    const auto result = RunProgram({"--page", "-", "-", "CPP"}, env, "int\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                               "content=\"text/html; charset=utf-8\">\n"
                               "<title>ティントラ！！</title>\n",
                               0),
              0u);
    const auto euc = RunProgram({"--encoding", "EUC-JP", "--page", "-", "-", "CPP"}, env_, "int\n");
    EXPECT_NE(euc.out.find("charset=euc-jp\">\n<title>\xA5\xC6\xA5\xA3"), std::string::npos);
}

TEST_F(ProgramTest, ErrorsAndExitStatuses) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> env;
        int exitCode;
        std::string err;
    } cases[] = {
        {"missing source",
         {"/nonexistent.c", "/tmp/x.html", "CPP"},
         env_,
         1,
         "/nonexistent.cを開けません。\n"},
        {"no words directory",
         {"a", "b", "c"},
         {{"TINTORA_WORDS_DIR", "/nonexistent"}},
         1,
         "設定ファイルが見つかりませんでした。\n"},
        {"unknown option",
         {"--frobnicate"},
         env_,
         2,
         "tintora: unknown option '--frobnicate'\nTry 'tintora --help' for more information.\n"},
        {"unknown encoding",
         {"--encoding", "NOPE", "a", "b", "c"},
         env_,
         2,
         "tintora: unknown encoding 'NOPE'\nTry 'tintora --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunProgram(c.arguments, c.env);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(ProgramTest, NoValidHeaderIsLikeNoWordsFile) {
    TempDir empty;
    empty.Write("x.txt", "no header\n");
    const auto result =
        RunProgram({source_, dir_.Path("o.html"), "CPP"}, {{"TINTORA_WORDS_DIR", empty.path()}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "設定ファイルが見つかりませんでした。\n");
    EXPECT_FALSE(testing::FileExists(dir_.Path("o.html")));
}

TEST_F(ProgramTest, InformationOptions) {
    const auto version = RunProgram({"--version"}, env_);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tintora 0.21\n");

    const auto list = RunProgram({"--list-languages"}, env_);
    EXPECT_EQ(list.out, "CPP\tC\t1\t" + dir_.Path("words") + "/c.txt\nPAS\tPascal\t1000\t" +
                            dir_.Path("words") + "/p.txt\n");

    const auto help = RunProgram({"-h"}, env_);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* expected :
         {"Usage: tintora", "--encoding", "TINTORA_WORDS_DIR", "Exit status", "  PAS\tPascal"}) {
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(ProgramTest, DoubleDashEndsTheOptions) {
    const std::string odd = dir_.Write("--help", "int\n");
    const auto result = RunProgram({"--words-dir", dir_.Path("words"), "--", odd, "-", "CPP"}, {});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find(">int<"), std::string::npos);
}

}  // namespace
}  // namespace tintora
