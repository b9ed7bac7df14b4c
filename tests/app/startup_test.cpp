// Start-up called directly, with its surroundings chosen by the test.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"

namespace tintora {
namespace {

TEST(StartupTest, NoWordsFileOnTheWindowRoadShowsTheBoxAndTheSameLine) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool hasDisplay;
        std::vector<std::string> boxes;
    } cases[] = {
        {"the window road", {}, true, {"設定ファイルが見つかりませんでした。"}},
        {"one source", {"a.c"}, true, {"設定ファイルが見つかりませんでした。"}},
        {"no display: no box", {}, false, {}},
        {"the batch road: no box", {"a.c", "a.html", "CPP"}, true, {}},
        {"an information option: no box", {"--list-languages"}, true, {}},
    };
    testing::TempDir empty;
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
        EXPECT_EQ(err.str(), "設定ファイルが見つかりませんでした。\n");
        EXPECT_EQ(boxes, c.boxes);
    }
}

}  // namespace
}  // namespace tintora
