// Golden conversions: each directory under tests/data/golden holds words.txt, source.txt and
// the exact expected.html of the batch road; an "encoding" file names the code page, and an
// "options" file holds command-line options for the fragment (--line-numbers ...). UPDATE_GOLDEN=1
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
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, ConvertsToTheExpectedBytes) {
    const fs::path dir = kGoldenDir / GetParam();
    const std::string encodingFile = (dir / "encoding").string();
    const std::string encoding =
        testing::FileExists(encodingFile) ? testing::ReadBytes(encodingFile) : "CP932";
    const testing::ScopedCodePage codePage(encoding.substr(0, encoding.find('\n')));
    ASSERT_TRUE(codePage.ok());

    const std::string optionsFile = (dir / "options").string();
    std::vector<std::string> arguments;
    std::istringstream words(testing::FileExists(optionsFile) ? testing::ReadBytes(optionsFile)
                                                              : std::string());
    for (std::string word; words >> word;)
        arguments.push_back(word);
    const ParsedOptions parsed = ParseOptions(arguments);
    ASSERT_EQ(parsed.error, "");

    testing::TempDir out;
    const BatchRequest request{
        .sourcePath = (dir / "source.txt").string(),
        .outputPath = out.Path("out.html"),
        .wordsPath = (dir / "words.txt").string(),
        .fragment = {parsed.options.lineNumbers, parsed.options.tabWidth},
    };
    std::istringstream in;
    std::ostringstream ignored;
    ASSERT_TRUE(BatchConvert(request, in, ignored).ok());
    testing::ExpectMatchesGolden((dir / "expected.html").string(),
                                 testing::ReadBytes(request.outputPath));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace tintora
