// Converting with a theme: each role's look, the page and fragment background, the choice of
// theme and what a bad one does.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
using testing::FileExists;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;

// Runs the program with chosen arguments, environment and standard input, and judges it by its
// exit code, its output and its error text. Each test gets a fresh folder with one small words
// file and one theme, and env_ leads the program to both. The first two tests rely on that pair,
// so their expected colours can be read off SetUp. The last one passes an empty environment
// instead and converts the language samples with the words files of the source tree, with and
// without a theme.
constexpr char kTryHelp[] = "\nTry 'tintora --help' for more information.\n";

class ThemeConversionsTest : public ::testing::Test {
  protected:
    // The three rules share the colour #111111, which the theme does not use, so #111111 in an
    // output shows that a rule kept its own look. The theme has no doc entry, which forces that
    // role back on comment.
    void SetUp() override {
        dir_.Write("words/r.txt",
                   "<WORDSFILE NAME=\"R\" COMMAND=\"R\" EXTENSIONS=\"r\">\n"
                   "<regularexpression color=\"#111111\" role=\"keyword\">\n\\bkw\\b\n"
                   "<regularexpression color=\"#111111\" italic=\"true\" role=\"doc\">\n\\bdc\\b\n"
                   "<regularexpression color=\"#111111\">\n\\bown\\b\n");
        dir_.Write("data/tintora/themes/t.theme",
                   "kind = dark\nbackground = #000000\ntext = #C0C0C0\nline-numbers = #808080\n"
                   "marked-line = #202020\nkeyword = #0000FF bold\ncomment = #00FF00 italic\n");
        // XDG_DATA_HOME is the folder above tintora/themes; t.theme in there is then known by its
        // file name without the ending, "t".
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}, {"XDG_DATA_HOME", dir_.Path("data")}};
    }

    TempDir dir_;
    std::map<std::string, std::string> env_;
};

// A role takes the theme's look, a role the theme leaves out its parent's (doc: comment), a
// rule without a role its own; plain text takes the theme's text colour.
TEST_F(ThemeConversionsTest, EachRoleTakesTheThemesLook) {
    // The operands are input, output and language key, with "-" for the standard streams. The kw
    // rule asks for no bold, so the bold in the output can only come from "keyword = #0000FF
    // bold". Colours come out in lowercase whatever the theme file writes.
    const auto result = RunProgram({"--theme", "t", "-", "-", "R"}, env_, "kw dc own x\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "<table bgcolor=\"#000000\" cellpadding=\"8\" cellspacing=\"0\"><tr><td><pre>"
              "<font color=\"#0000ff\"><b>kw</b></font><font color=\"#c0c0c0\">&nbsp;<i></font>"
              "<font color=\"#00ff00\">dc</i></font><font color=\"#c0c0c0\">&nbsp;</font>"
              "<font color=\"#111111\">own</font><font color=\"#c0c0c0\">&nbsp;x\n</font>"
              "<a href=\"https://tintora.example/\"><Powerd by Orin Vask></a></pre>"
              "</td></tr></table>");

    // With no --theme option, TINTORA_THEME makes the choice. It is set in a copy, so env_ keeps
    // its two entries.
    auto env = env_;
    env["TINTORA_THEME"] = "t";
    const auto page = RunProgram({"--page", "--line-numbers", "-", "-", "R"}, env, "x\n");
    EXPECT_NE(page.out.find("<body bgcolor=\"#000000\" text=\"#c0c0c0\">"), std::string::npos);
    EXPECT_NE(page.out.find("<font color=\"#808080\">1&nbsp;</font>"), std::string::npos);
}

// Two failures with different ends: a name that no theme has is a usage error (exit code 2, with
// the --help hint), while a theme that is found but cannot be read gives 1 and the place in the
// file.
TEST_F(ThemeConversionsTest, ABadThemeWritesNothing) {
    dir_.Write("data/tintora/themes/broken.theme", "kind = dark\nbackground = black\n");
    const std::string output = dir_.Path("out.html");
    const std::string source = dir_.Write("a.r", "kw\n");
    const auto unknown = RunProgram({"--theme", "nope", source, output, "R"}, env_);
    EXPECT_EQ(unknown.exitCode, 2);
    // rfind with position 0 tests for a prefix. The list names the user's themes and the shipped
    // ones together in sorted order, so "broken" comes first and "t" stands right before
    // "tintora-dark".
    EXPECT_EQ(unknown.err.rfind("tintora: unknown theme 'nope' (themes: broken ", 0), 0u)
        << unknown.err;
    EXPECT_NE(unknown.err.find(" t tintora-dark "), std::string::npos) << unknown.err;
    EXPECT_TRUE(unknown.err.ends_with(std::string(")") + kTryHelp)) << unknown.err;

    const auto broken = RunProgram({"--theme", "broken", "-o", output, source}, env_);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err,
              dir_.Path("data/tintora/themes/broken.theme") + ":2: 'black' is no colour #RRGGBB\n");
    // Both runs were given this same output path, once as an operand and once with -o, so one
    // check covers both.
    EXPECT_FALSE(FileExists(output));

    const auto list = RunProgram({"--list-themes"}, env_);
    EXPECT_NE(list.out.find("t\tdark\t" + dir_.Path("data/tintora/themes/t.theme") + "\n"),
              std::string::npos);
    EXPECT_NE(list.out.find("tintora-light\tlight\t"), std::string::npos) << "shipped";
}

// Every sample of the shipped languages under two shipped themes: the same text, and no colour
// but the theme's.
TEST_F(ThemeConversionsTest, ShippedLanguagesWearShippedThemes) {
    const fs::path samples = fs::path(TINTORA_TEST_DATA_DIR) / "languages";
    const std::string words = std::string(TINTORA_SOURCE_DIR) + "/res/words";
    const std::regex fontColour("<font color=\"#([0-9a-f]{6})\">");
    const std::regex markup("<[^>]*>");
    for (const std::string theme : {"github-dark", "mono-light"}) {
        std::set<std::string> colours;
        const std::string themeText =
            ReadBytes(std::string(TINTORA_SOURCE_DIR) + "/res/themes/" + theme + ".theme");
        // Only uppercase hex digits are collected here, so a theme file has to write its colours
        // in uppercase for them to count. They are lowered below because fontColour matches the
        // lowercase form of the output.
        const std::regex themeColour("#([0-9A-F]{6})");
        for (std::sregex_iterator it(themeText.begin(), themeText.end(), themeColour), end;
             it != end; ++it) {
            std::string hex = (*it)[1];
            // tolower is undefined for a negative char, hence the step through unsigned char.
            for (char& c : hex)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            colours.insert(hex);
        }
        for (const fs::directory_entry& language : fs::directory_iterator(samples)) {
            SCOPED_TRACE(theme + " " + language.path().filename().string());
            fs::path sample;
            for (const fs::directory_entry& file : fs::directory_iterator(language.path()))
                if (file.path().stem() == "sample")
                    sample = file.path();
            // Named by its key: a sample's file name need not say its language (meson.build).
            std::string key = language.path().filename().string();
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The run without a theme is the yardstick for the text: both runs take the same key
            // and sample, so they may differ in tags only.
            const auto plain = RunProgram({"--words-dir", words, "-l", key, "-o", "-", sample}, {});
            const auto themed = RunProgram(
                {"--words-dir", words, "-l", key, "--theme", theme, "-o", "-", sample}, {});
            ASSERT_EQ(themed.exitCode, 0) << themed.err;
            // Only tags are cut and escapes stay as they are, which is enough since both sides
            // carry the same ones. The table that holds the theme's background goes with the tags.
            EXPECT_EQ(std::regex_replace(themed.out, markup, ""),
                      std::regex_replace(plain.out, markup, ""));
            // A rule without a role keeps its own colour under a theme, so a shipped rule that
            // lacks one fails here once a sample reaches it, unless the theme happens to use that
            // colour too.
            for (std::sregex_iterator it(themed.out.begin(), themed.out.end(), fontColour), end;
                 it != end; ++it)
                EXPECT_TRUE(colours.contains((*it)[1])) << (*it)[1];
        }
    }
}

}  // namespace
}  // namespace tintora
