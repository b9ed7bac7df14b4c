// Golden conversions: each directory under tests/data/golden holds words.txt, source.txt and
// the exact expected output of the batch road (expected.html, .rtf or .ansi by its format); an
// "encoding" file names the code page, and an "options" file holds command-line options for
// the output (--line-numbers, --format, --theme with a shipped theme's name, ...). UPDATE_GOLDEN=1
// rewrites the expected files; read the diff before committing them.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch_convert.h"
#include "app/options.h"
#include "app/output_choices.h"
#include "html/css_writer.h"
#include "html/output_writer.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
const fs::path kGoldenDir = fs::path(TINTORA_TEST_DATA_DIR) / "golden";

std::vector<std::string> GoldenCases() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kGoldenDir))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting keeps the order of the cases the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, ConvertsToTheExpectedBytes) {
    const fs::path dir = kGoldenDir / GetParam();
    const std::string encodingFile = (dir / "encoding").string();
    // A case without an "encoding" file is CP932. Only the text before the first line feed names
    // the code page, so the file may end in one.
    const std::string encoding =
        testing::FileExists(encodingFile) ? testing::ReadBytes(encodingFile) : "CP932";
    const testing::ScopedCodePage codePage(encoding.substr(0, encoding.find('\n')));
    ASSERT_TRUE(codePage.ok());

    const std::string optionsFile = (dir / "options").string();
    std::vector<std::string> arguments;
    std::istringstream words(testing::FileExists(optionsFile) ? testing::ReadBytes(optionsFile)
                                                              : std::string());
    // Splits at white space only, line feeds included. There is no quoting, so an argument with a
    // space in it can't be written in an "options" file.
    for (std::string word; words >> word;)
        arguments.push_back(word);
    const ParsedOptions parsed = ParseOptions(arguments);
    ASSERT_EQ(parsed.error, "");

    testing::TempDir out;
    BatchRequest request{
        .sourcePath = (dir / "source.txt").string(),
        .outputPath = out.Path("out"),
        .wordsPath = (dir / "words.txt").string(),
        .page = parsed.options.page,
    };
    FragmentOptions fragment{parsed.options.lineNumbers, parsed.options.tabWidth};
    // Has to come before the format is looked at: fragment starts with only the line numbers and
    // the tab width from the options, and the theme, the stylesheet and the expected file's suffix
    // all depend on fragment.format.
    ASSERT_EQ(ReadOutputChoices(parsed.options, fragment), "");
    // A shipped theme by name; the CSS form always has one.
    const bool css = fragment.format == OutputFormat::Css;
    // A theme named in the options wins; otherwise CSS falls back to its default, and the other
    // formats get an empty name, which skips the loading below.
    const std::string themeName = !parsed.options.theme.empty() ? parsed.options.theme
                                  : css                         ? kCssDefaultTheme
                                                                : "";
    ThemeResult theme;
    if (!themeName.empty()) {
        theme = LoadTheme(themeName, {std::string(TINTORA_SOURCE_DIR) + "/res/themes"});
        ASSERT_TRUE(theme.theme) << theme.error.Message();
        // The request keeps a pointer into theme, which is why theme is declared outside this
        // block: it has to live until BatchConvert returns.
        request.theme = &*theme.theme;
        TakeThemeColours(*theme.theme, fragment);
        if (css)
            request.stylesheet = CssStylesheet(*theme.theme);
    }
    // Copies fragment, so this must follow the choices and the theme colours; a later change to
    // fragment would not reach the conversion.
    request.fragment = std::make_shared<const FragmentOptions>(fragment);
    // The conversion reads source.txt and writes to the temporary directory, so the input stream
    // is empty and what goes to the output stream is not compared.
    std::istringstream in;
    std::ostringstream ignored;
    const BatchResult result = BatchConvert(request, in, ignored);
    ASSERT_TRUE(result.ok()) << result.message;
    testing::ExpectMatchesGolden(
        (dir / ("expected" + std::string(OutputSuffix(fragment.format)))).string(),
        testing::ReadBytes(request.outputPath));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "a-b" becomes "a_b". Two directories that
                             // differ only in such characters would get the same name, which
                             // GoogleTest refuses.
                             std::string name = param.param;
                             for (char& c : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold for bytes from 0x80 up.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace tintora
