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

}  // namespace
}  // namespace tintora
