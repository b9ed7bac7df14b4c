// Themes: the file format, a role's fallback to its parent, and which folder wins.
#include "lang/theme.h"

#include <gtest/gtest.h>

#include "lang/words_file_parser.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::TempDir;

constexpr char kBase[] =
    "kind = dark\nbackground = #000000\ntext = #C0C0C0\nline-numbers = #808080\n"
    "marked-line = #202020\n";

// A missing setting has no line of its own, so the error names the last line read: 2 for the
// two-line text, 1 for the empty one. The two-line theme lacks line-numbers and marked-line as
// well, but just the first gap, text, is reported.
TEST(ThemeTest, FileErrorsNameTheirLine) {
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"an unknown key", std::string(kBase) + "keywords = #FFFFFF\n",
         "t.theme:6: unknown key 'keywords'"},
        {"a short colour", std::string(kBase) + "keyword = #FFF\n",
         "t.theme:6: '#FFF' does not begin with a colour #RRGGBB"},
        {"an unknown style word", std::string(kBase) + "comment = #FFFFFF slanted\n",
         "t.theme:6: 'slanted' is neither bold nor italic"},
        {"no equals sign", std::string(kBase) + "keyword #FFFFFF\n",
         "t.theme:6: a line must read 'key = value'"},
        {"a kind that is neither", "kind = grey\n",
         "t.theme:1: kind must be light or dark, not 'grey'"},
        {"a missing setting", "kind = light\nbackground = #FFFFFF\n",
         "t.theme:2: the theme has no text"},
        {"an empty file", "", "t.theme:1: the theme has no kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ThemeResult result = ParseTheme(c.text, "t", "t.theme");
        // A failed parse leaves the theme empty and fills the error instead; no half-read theme
        // comes back.
        EXPECT_FALSE(result.theme);
        EXPECT_EQ(result.error.Message(), c.message);
    }
}

// The text leads with a comment and a blank line, which the parser must skip. It sets looks for
// keyword and comment alone, so the other roles checked below have to find theirs through a
// parent.
TEST(ThemeTest, ARoleLeftOutLooksLikeItsParent) {
    const ThemeResult result =
        ParseTheme(std::string("# a comment\n\n") + kBase +
                       "keyword = #0000FF bold\ncomment = #00FF00 italic\ncounterpart = other\n",
                   "t", "t.theme");
    ASSERT_TRUE(result.theme) << result.error.Message();
    const Theme& theme = *result.theme;
    EXPECT_TRUE(theme.dark);
    EXPECT_EQ(theme.counterpart, "other");
    EXPECT_EQ(theme.background, 0x000000u);
    EXPECT_EQ(theme.lineNumbers, 0x808080u);
    // The file writes #0000FF with red first; stored with blue on top it becomes 0xFF0000.
    const ThemeStyle keyword{0xFF0000, true, false};  // 0x00BBGGRR
    EXPECT_EQ(theme.StyleOf(Role::Keyword), keyword);
    EXPECT_EQ(theme.StyleOf(Role::Control), keyword);
    EXPECT_EQ(theme.StyleOf(Role::Builtin), keyword) << "builtin, then type, then keyword";
    // Disabled takes the comment look, green and italic. String has no styled parent here, so it
    // ends at the theme's text colour with no bold or italic.
    EXPECT_EQ(theme.StyleOf(Role::Disabled), (ThemeStyle{0x00FF00, false, true}));
    EXPECT_EQ(theme.StyleOf(Role::String), (ThemeStyle{0xC0C0C0, false, false}));
}

// Parsing records the role beside the colours written in the words file, and ApplyTheme then
// changes the rules in place. A rule with a role gives up its own colour, bold and italic; one
// without a role is left alone.
TEST(ThemeTest, RulesThatNameARoleTakeItsLook) {
    RuleSet rules;
    ParseWordsFile(
        "<words color=\"#123456\" italic=\"true\" iscomment=\"true\" role=\"keyword\">\nint\n"
        "<number color=\"#123456\">\n[0-9]+\n",
        "UTF-8", rules);
    ASSERT_EQ(rules.wordRules.size(), 1u);
    EXPECT_EQ(rules.wordRules[0].style.role, Role::Keyword);
    EXPECT_EQ(rules.numberRules[0].style.role, Role::None);
    const ThemeResult theme = ParseTheme(std::string(kBase) + "keyword = #0000FF bold\n", "t", "");
    ASSERT_TRUE(theme.theme);
    ApplyTheme(*theme.theme, rules);
    // The italic of the words file is cleared because the theme's keyword is not italic, while
    // isComment stays: it says what the rule is, not how it looks.
    EXPECT_EQ(
        rules.wordRules[0].style,
        (TextStyle{
            .bold = 1, .italic = 0, .isComment = 1, .colour = 0xFF0000, .role = Role::Keyword}));
    EXPECT_EQ(rules.numberRules[0].style, (TextStyle{.colour = 0x563412})) << "no role: as written";
}

// Directories are searched in the order given, so the user's must come first to win. The shipped
// a.theme disappears from the list, and notes.txt is passed over.
TEST(ThemeTest, AUsersThemeHidesAShippedOneOfTheSameName) {
    TempDir user, shipped;
    user.Write("a.theme", std::string(kBase) + "keyword = #111111\n");
    shipped.Write("a.theme", kBase);
    shipped.Write("b.theme", kBase);
    shipped.Write("notes.txt", "not a theme\n");
    const std::vector<std::string> directories{user.path(), shipped.path()};
    const std::vector<ThemeFile> themes = ListThemes(directories);
    ASSERT_EQ(themes.size(), 2u);
    EXPECT_EQ(themes[0].path, user.Path("a.theme"));
    EXPECT_EQ(themes[1].path, shipped.Path("b.theme"));
    // The shipped a.theme sets no keyword and would give the text colour, so 0x111111 proves that
    // the user's file was read.
    EXPECT_EQ(LoadTheme("a", directories).theme->StyleOf(Role::Keyword).colour, 0x111111u);
    EXPECT_EQ(LoadTheme(shipped.Path("a.theme"), directories).theme->name, "a") << "by path";

    // A name found in no directory sets unknownName and lists the names that exist, with the
    // doubled one given once. A path that cannot be read reports the system's reason instead.
    const ThemeResult unknown = LoadTheme("c", directories);
    EXPECT_TRUE(unknown.error.unknownName);
    EXPECT_EQ(unknown.error.Message(), "unknown theme 'c' (themes: a b)");
    EXPECT_EQ(LoadTheme(user.Path("none.theme"), directories).error.Message(),
              user.Path("none.theme") + ": the theme cannot be read (No such file or directory)");
    // With the first argument empty, the user's directory is built from the second. The two after
    // it derive from the program's directory, and the ".." stays in the path unresolved.
    EXPECT_EQ(ThemeDirectories("", "/home/u", "/opt/t/bin"),
              (std::vector<std::string>{"/home/u/.local/share/tintora/themes", "/opt/t/bin/themes",
                                        "/opt/t/bin/../share/tintora/themes"}));
}

}  // namespace
}  // namespace tintora
