// Start-up called directly, with its surroundings chosen by the test.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"
#include "support/test_translations.h"

namespace tintora {
namespace {

TEST(StartupTest, NoWordsFileOnTheWindowRoadShowsTheBoxAndTheSameLine) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool hasDisplay;
        bool box;
    } cases[] = {
        {"the window road", {}, true, true},
        {"one source", {"a.c"}, true, true},
        {"no display: no box", {}, false, false},
        {"the batch road: no box", {"a.c", "a.html", "CPP"}, true, false},
        {"an information option: no box", {"--list-languages"}, true, false},
    };
    const testing::JapaneseMessages japanese;
    testing::TempDir empty;
    // The message names the folder that holds no words file.
    const std::string message = "設定ファイルが見つかりませんでした。(" + empty.path() + ")";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> boxes;
        Environment environment;
        environment.wordsDir = empty.path();
        environment.hasDisplay = c.hasDisplay;
        environment.showWindowError = [&](const std::string& text) { boxes.push_back(text); };
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunStartup(c.arguments, environment, in, out, err), kExitFailure);
        EXPECT_EQ(err.str(), message + "\n");
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{message} : std::vector<std::string>{});
    }
}

// The command-line program hands the window road to the window program, which runs start-up
// again: it must take the road before reading a language or saying anything, or each line
// would be said twice. Every other road stays its own.
TEST(StartupTest, AWindowRoadHandedOverIsTakenBeforeAnythingIsReadOrSaid) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool hasDisplay;
        std::optional<int> status;
    } cases[] = {
        {"the window road", {"--tab-width", "4", "--tab-width", "8"}, true, std::nullopt},
        {"one source", {"a.c"}, true, std::nullopt},
        {"no display: said here", {}, false, kExitFailure},
        {"the batch road", {"a.c", "a.html", "CPP"}, true, kExitFailure},
        {"an information option", {"--list-languages"}, true, kExitFailure},
    };
    testing::TempDir empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        environment.wordsDir = empty.path();
        environment.hasDisplay = c.hasDisplay;
        environment.windowElsewhere = true;
        g_wordsFiles.clear();
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunStartup(c.arguments, environment, in, out, err), c.status);
        EXPECT_EQ(err.str().empty(), !c.status);
        EXPECT_EQ(out.str(), "");
    }
}

// Language names are shown in UTF-8 whatever the code page of their words file; ASCII names
// (most of them) are shown as they are.
TEST(StartupTest, LanguageNamesAreListedInUtf8) {
    testing::TempDir words;
    words.Write("a.txt", "<WORDSFILE NAME=\"\x93\xfa\x96\x7b C\" COMMAND=\"JC\">\n");
    words.Write("b.txt", "<WORDSFILE NAME=\"Plain ~\\\" COMMAND=\"PL\" PRIORITY=\"2000\">\n");
    Environment environment;
    environment.wordsDir = words.path();
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunStartup({"--list-languages"}, environment, in, out, err), kExitSuccess);
    EXPECT_EQ(out.str(), "JC\t日本 C\t1000\t" + words.Path("a.txt") +
                             "\t\t\nPL\tPlain ~\\\t2000\t" + words.Path("b.txt") + "\t\t\n");
}

}  // namespace
}  // namespace tintora
