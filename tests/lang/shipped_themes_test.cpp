// Every shipped theme is readable, has a counterpart of the other kind, and gives every role a
// contrast of at least 4.5:1 against its background (WCAG 2, level AA); every rule of every
// shipped words file names the role a theme styles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "lang/theme.h"
#include "lang/words_file_parser.h"
#include "platform/code_page_detection.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// Both folders are taken from the source tree, not from an installed copy.
const std::string kThemesDir = std::string(TINTORA_SOURCE_DIR) + "/res/themes";
const fs::path kWordsDir = fs::path(TINTORA_SOURCE_DIR) / "res" / "words";

// WCAG's relative luminance of a 0x00BBGGRR colour.
double Luminance(uint32_t colour) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};  // red, green, blue
    // Red sits in the lowest byte, so the shift of 0, 8 and 16 bits matches the order of the
    // weights. Pure red, 0x0000FF, gives 0.2126.
    for (int channel = 0; channel < 3; ++channel) {
        const double c = ((colour >> (8 * channel)) & 0xFF) / 255.0;
        sum += weights[channel] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The order of the two colours doesn't matter. Adding 0.05 keeps black from causing a division by
// zero: white on black is 1.05 / 0.05 = 21.
double Contrast(uint32_t a, uint32_t b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(ShippedThemesTest, ContrastAndCounterparts) {
    EXPECT_NEAR(Contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    const std::vector<ThemeFile> files = ListThemes({kThemesDir});
    // Without a minimum, a wrong or empty folder would pass, as the loop would have nothing to
    // check.
    EXPECT_GE(files.size(), 12u);
    for (const ThemeFile& file : files) {
        SCOPED_TRACE(file.name);
        const ThemeResult result = LoadTheme(file.path, {kThemesDir});
        ASSERT_TRUE(result.theme) << result.error.Message();
        const Theme& theme = *result.theme;
        for (size_t role = 1; role < kRoleCount; ++role) {
            const uint32_t colour = theme.StyleOf(static_cast<Role>(role)).colour;
            EXPECT_GE(Contrast(colour, theme.background), 4.5) << RoleName(static_cast<Role>(role));
        }
        // The line numbers have a colour outside the roles, so the loop above doesn't cover it.
        EXPECT_GE(Contrast(theme.lineNumbers, theme.background), 4.5) << "line numbers";
        const ThemeResult counterpart = LoadTheme(theme.counterpart, {kThemesDir});
        ASSERT_TRUE(counterpart.theme) << counterpart.error.Message();
        EXPECT_NE(counterpart.theme->dark, theme.dark);
        // The link must lead back: two themes name each other, and a third can't point to one of
        // them unanswered.
        EXPECT_EQ(counterpart.theme->counterpart, theme.name);
    }
}

TEST(ShippedThemesTest, EveryRuleOfEveryWordsFileNamesItsRole) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kWordsDir)) {
        SCOPED_TRACE(entry.path().filename().string());
        // A new set for each file keeps one file's rules from being reported under the next.
        RuleSet rules;
        ASSERT_TRUE(LoadWordsFile(entry.path().string(), rules, kAutoCodePage));
        // These pointers lead into rules, which must not change while they are in use.
        std::vector<const HighlightRule*> all;
        for (const auto* group : {&rules.wordRules, &rules.numberRules, &rules.ifZeroRules})
            for (const HighlightRule& rule : *group)
                all.push_back(&rule);
        // Regex rules are nested one level deeper than the other three lists, hence the separate
        // loop.
        for (const std::vector<HighlightRule>& group : rules.regexGroups)
            for (const HighlightRule& rule : group)
                all.push_back(&rule);
        for (const HighlightRule* rule : all)
            EXPECT_NE(rule->style.role, Role::None)
                << std::string(rule->text.begin(), rule->text.end());
    }
}

}  // namespace
}  // namespace tintora
