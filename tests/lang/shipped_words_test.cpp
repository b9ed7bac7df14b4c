// The words files that ship in res/words: each is registered under its key, every rule
// compiles and searches cleanly, and each language's sample converts to its reviewed golden
// HTML and paint dump. UPDATE_GOLDEN=1 rewrites the goldens; read the dump's diff and look at
// the HTML in a browser before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/conversion.h"
#include "app/words_check.h"
#include "engine/compiled_language.h"
#include "lang/language_registry.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"
#include "support/code_page_guard.h"
#include "support/golden.h"
#include "support/paint_dump.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

const fs::path kWordsDir = fs::path(TINTORA_SOURCE_DIR) / "res" / "words";
const fs::path kSamplesDir = fs::path(TINTORA_TEST_DATA_DIR) / "languages";

// One directory per language, named by its key in lower case.
std::vector<std::string> SampleKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(kSamplesDir)) {
        if (entry.is_directory())
            keys.push_back(ToUpperAscii(entry.path().filename().string()));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string LowerKey(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return text;
}

// The directory's sample.* file; empty when there is none.
fs::path SamplePath(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().stem() == "sample")
            return entry.path();
    }
    return {};
}

class ShippedWordsTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { ASSERT_TRUE(codePage_.ok()); }

    std::string WordsPath() const { return (kWordsDir / (LowerKey(GetParam()) + ".txt")).string(); }
    fs::path SampleDir() const { return kSamplesDir / LowerKey(GetParam()); }

    // Converts text and collects every message the engine reports on the way.
    std::string Convert(const std::string& text, std::vector<std::string>& messages) const {
        return ConvertText(WordsPath(), text, {},
                           [&](const std::string& m) { messages.push_back(m); });
    }

    testing::ScopedCodePage codePage_{"CP932"};
};

TEST(ShippedWords, EveryFileIsRegisteredUnderItsKeyWithASample) {
    const testing::ScopedCodePage codePage("CP932");
    ASSERT_TRUE(codePage.ok());
    const auto languages = LoadLanguageRegistry(kWordsDir.string());
    ASSERT_TRUE(languages.has_value());

    std::set<std::string> registered;
    for (const WordsFileInfo& language : *languages) {
        SCOPED_TRACE(language.path);
        EXPECT_EQ(fs::path(language.path).filename(), LowerKey(language.command) + ".txt");
        EXPECT_TRUE(std::all_of(language.name.begin(), language.name.end(),
                                [](char c) { return c >= 0x20 && c < 0x7F; }))
            << "display names are plain ASCII: " << language.name;
        registered.insert(language.command);
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kWordsDir))
        files += entry.path().extension() == ".txt";
    EXPECT_EQ(registered.size(), files) << "every words file has a valid header and its own key";

    const std::vector<std::string> keys = SampleKeys();
    EXPECT_EQ(registered, std::set<std::string>(keys.begin(), keys.end()))
        << "every language has a sample directory and every sample a language";
    EXPECT_EQ(languages->front().command, "CPP") << "C/C++ heads the language list";
}

TEST(ShippedWords, CheckFindsNothing) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(kWordsDir)) {
        if (entry.path().extension() == ".txt")
            paths.push_back(entry.path().string());
    }
    EXPECT_EQ(FormatFindings(CheckWordsFiles(paths, {}, kAutoCodePage), paths.size()),
              "0 errors, 0 warnings in " + std::to_string(paths.size()) + " files\n");
}

TEST_P(ShippedWordsTest, EveryRuleCompiles) {
    std::vector<std::string> messages;
    Convert("", messages);
    EXPECT_TRUE(messages.empty()) << messages.size()
                                  << " rule(s) failed, first: " << messages.front();
}

// Beside the fragment, the paint of the sample in a readable form (<c=0000c0 b>int</>), which
// is what a reviewer reads.
TEST_P(ShippedWordsTest, SampleConvertsToTheReviewedGolden) {
    const fs::path sample = SamplePath(SampleDir());
    ASSERT_FALSE(sample.empty()) << "no sample.* in " << SampleDir();
    const std::string source = testing::ReadBytes(sample.string());

    std::vector<std::string> messages;
    const std::string html = Convert(source, messages);
    EXPECT_TRUE(messages.empty()) << "a rule failed on the sample: " << messages.front();
    testing::ExpectMatchesGolden((SampleDir() / "expected.html").string(), html);

    CHighlighter highlighter(CompileWordsFile(WordsPath(), AnsiCodePage()));
    highlighter.SetSource(source);
    highlighter.Analyze();
    testing::ExpectMatchesGolden((SampleDir() / "expected.dump").string(),
                                 testing::PaintDump(highlighter));
}

// A UTF-8 byte-order mark is not part of the text, so rules for the start of the first line
// (#!, <?php, #region ...) still match after one.
TEST_P(ShippedWordsTest, AByteOrderMarkChangesNothing) {
    const std::string sample = testing::ReadBytes(SamplePath(SampleDir()).string());
    const TextInput marked = ToTextInput("\xEF\xBB\xBF" + sample, kAutoCodePage);
    ASSERT_EQ(marked.codePage, "UTF-8");
    const ConversionSettings utf8{"UTF-8", "UTF-8"};
    EXPECT_TRUE(ConvertText(WordsPath(), marked.text, utf8) ==
                ConvertText(WordsPath(), ToTextMode(sample), utf8));
}

// COBOL's comment columns depend on the form, and a file does not say which it is in: the
// first line that is neither blank, a "*" comment nor a ">>" directive decides. Fixed form
// paints columns 1-6 and lines with "*" or "/" in column 7; free form a "*" in column 1.
std::string CobolDump(const std::string& source) {
    testing::ScopedCodePage codePage{"CP932"};
    CHighlighter highlighter(CompileWordsFile((kWordsDir / "cobol.txt").string(), AnsiCodePage()));
    highlighter.SetSource(source);
    highlighter.Analyze();
    return testing::PaintDump(highlighter);
}

TEST(ShippedWords, CobolReadsEachFileInItsOwnForm) {
    const struct {
        const char* name;
        const char* source;
        const char* dump;
    } cases[] = {
        {"fixed", "000100* head\n000200 MOVE 1 TO X.\n*----- sequence area only\n",
         "<c=008000 i k>000100* head</>\n<c=008000 i k>000200</> <c=0000c0 b>MOVE</> "
         "<c=c05000>1</> <c=0000c0 b>TO</> X.\n<c=008000 i k>*-----</> <c=0000c0 b>sequence</> "
         "<c=0000c0 b>area</> <c=0000c0 b>only</>\n"},
        {"fixed after a banner", "*******\n       MOVE 1 TO X.\nAB1234 STOP RUN.\n",
         "<c=008000 i k>*******</>\n       <c=0000c0 b>MOVE</> <c=c05000>1</> <c=0000c0 b>TO</> "
         "X.\n<c=008000 i k>AB1234</> <c=0000c0 b>STOP</> <c=0000c0 b>RUN</>.\n"},
        {"free", "IDENTIFICATION DIVISION.\n* note\n   02 FILLER PIC X.\n",
         "<c=0000c0 b>IDENTIFICATION</> <c=0000c0 b>DIVISION</>.\n<c=008000 i k>* note</>\n   "
         "<c=c05000>02</> <c=0000c0 b>FILLER</> <c=008080>PIC X</>.\n"},
        {"free after a directive", "           >>SOURCE FORMAT FREE\n*> note\nMOVE 1 TO X.\n* n\n",
         "           <c=8040a0>>>SOURCE</> <c=0000c0 b>FORMAT</> <c=0000c0 b>FREE</>\n"
         "<c=008000 i k>*> note</>\n<c=0000c0 b>MOVE</> <c=c05000>1</> <c=0000c0 b>TO</> X.\n"
         "<c=008000 i k>* n</>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CobolDump(c.source), c.dump);
    }
}

// Past 32 K characters the rules run through the compiled matcher; the walk from one line's
// sequence area to the next must not stop there.
TEST(ShippedWords, CobolPaintsTheSequenceAreaOfALongFile) {
    std::string source;
    for (int i = 0; i < 3000; ++i)
        source += "000100 MOVE 1 TO X.\n";
    const std::string dump = CobolDump(source + "999999 STOP RUN.\n");
    EXPECT_TRUE(dump.ends_with("<c=008000 i k>999999</> <c=0000c0 b>STOP</> <c=0000c0 b>RUN</>.\n"))
        << dump.substr(dump.size() - 200);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedWordsTest, ::testing::ValuesIn(SampleKeys()),
                         [](const ::testing::TestParamInfo<std::string>& key) {
                             return key.param;
                         });

}  // namespace
}  // namespace tintora
