// The user's own places: default options in the config file, and words files of their own.
#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::RunProgram;
using testing::TempDir;

// Checks what the program picks up from the user's home folder: options from a config file, and
// words files that join or replace the shipped ones. Each test has a temporary folder in which
// words/ plays the shipped set and home/ the user's home, with env_ pointing at both. A test first
// writes the user's files, then runs the program and compares its output, errors and exit code.
class UserFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("words/c.txt",
                   "<WORDSFILE NAME=\"C\" COMMAND=\"CPP\" PRIORITY=\"1\" EXTENSIONS=\"c\">\n"
                   "<words color=\"#0000ff\">\nint\n");
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}, {"HOME", dir_.Path("home")}};
    }

    TempDir dir_;
    std::map<std::string, std::string> env_;
};

TEST_F(UserFilesTest, TheConfigFileGivesDefaultsThatTheCommandLineOverrides) {
    // The comment, the blank line and the indent must all be passed over, and an option's value
    // follows it on the same line.
    dir_.Write("home/.config/tintora/config", "# my defaults\n\n  --line-numbers\n--tab-width 4\n");
    const std::string numbered = "<font color=\"#909090\">1&nbsp;</font>";
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::map<std::string, std::string> env;
        std::string expected;  // in the fragment
        bool numbers;
    } cases[] = {
        {"defaults", {}, {}, "&nbsp;&nbsp;&nbsp;&nbsp;x", true},
        {"the command line wins", {"--tab-width", "2"}, {}, "&nbsp;&nbsp;x", true},
        {"--no-config", {"--no-config"}, {}, "\tx", false},
        {"XDG_CONFIG_HOME", {}, {{"XDG_CONFIG_HOME", dir_.Path("none")}}, "\tx", false},
    };
    // The input is a tab and an x. With the file's width of 4 the tab becomes four &nbsp;, and
    // without the config file it stays a tab. The XDG_CONFIG_HOME case names a folder that does
    // not exist: the file under HOME is then not used, and its absence is no error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = env_;
        // insert leaves existing keys alone, so a case can add variables but not change one that
        // env_ already sets.
        env.insert(c.env.begin(), c.env.end());
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"-", "-", "CPP"});
        const auto result = RunProgram(arguments, env, "\tx\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find(numbered) != std::string::npos, c.numbers);
    }
}

TEST_F(UserFilesTest, ABadConfigLineIsAUsageErrorWithItsPlace) {
    const std::string named = dir_.Path("my.conf");
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"--tab-width 4\n--frob\n", named + ":2: unknown option '--frob'"},
        {"--help\n", named + ":1: '--help' is no setting a config file can give"},
        {"--line-numbers yes\n", named + ":1: a line holds one option, not '--line-numbers'"},
        {"--tab-width four\n",
         named + ":1: option '--tab-width' needs a positive number, not 'four'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dir_.Write("my.conf", c.text);
        auto env = env_;
        env["TINTORA_CONFIG"] = named;
        const auto result = RunProgram({"-", "-", "CPP"}, env, "int\n");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err,
                  "tintora: " + c.error + "\nTry 'tintora --help' for more information.\n");
    }
    // A config file named by TINTORA_CONFIG must exist, unlike the one in the default place.
    // --version still succeeds, as it needs no settings.
    auto env = env_;
    env["TINTORA_CONFIG"] = dir_.Path("missing.conf");
    EXPECT_EQ(RunProgram({"--version"}, env).exitCode, 0) << "before the config is read";
    const auto missing = RunProgram({"-", "-", "CPP"}, env, "int\n");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("missing.conf: No such file or directory"), std::string::npos);
}

TEST_F(UserFilesTest, AUsersWordsFileReplacesTheShippedOneOfItsKey) {
    // The key is written "cpp" here and "CPP" in the shipped file; they count as one key, which is
    // listed in uppercase.
    const std::string own = dir_.Write("home/.local/share/tintora/words/mine.txt",
                                       "<WORDSFILE NAME=\"My C\" COMMAND=\"cpp\" PRIORITY=\"1\">\n"
                                       "<words color=\"#ff0000\">\nint\n");
    dir_.Write("home/.local/share/tintora/words/new.txt",
               "<WORDSFILE NAME=\"New\" COMMAND=\"NEW\">\n<words color=\"#00ff00\">\nnew\n");
    // One line per key. The shipped file's EXTENSIONS do not carry over to its replacement, so the
    // last two columns are empty, and new.txt, which states no PRIORITY, shows 1000.
    const auto list = RunProgram({"--list-languages"}, env_);
    EXPECT_EQ(list.out, "CPP\tMy C\t1\t" + own + "\t\t\nNEW\tNew\t1000\t" +
                            dir_.Path("home/.local/share/tintora/words/new.txt") + "\t\t\n");
    // The shipped file paints int in #0000ff, so #ff0000 proves that conversion uses the user's
    // file as well as the list does.
    EXPECT_NE(RunProgram({"-", "-", "CPP"}, env_, "int\n").out.find("#ff0000\">int"),
              std::string::npos);
}

}  // namespace
}  // namespace tintora
