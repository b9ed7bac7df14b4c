// The program's texts follow the message locale: Japanese under a Japanese locale, English
// under every other; the HTML it writes is the same under all of them.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/test_translations.h"

namespace tintora {
namespace {

using testing::kJapaneseLocale;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;

using Environment = std::map<std::string, std::string>;

// Every run gets its locale through With(), which adds the words directory to the variables under
// test. The expected reasons of the system come from JapaneseReason() instead of being spelled
// out, because their wording belongs to the C library.
class MessageLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The word is bold as well as coloured, which gives the last test something definite to
        // look for in the HTML.
        dir_.Write("words/c.txt",
                   "<WORDSFILE NAME=\"C\" COMMAND=\"CPP\" PRIORITY=\"1\" EXTENSIONS=\"c\">\n"
                   "<words color=\"#0000ff\" bold=\"true\">\nint\n");
        // The tab and the Japanese comment are the parts most likely to depend on a locale: one is
        // expanded by --tab-width, the other has to be decoded.
        source_ = dir_.Write("a.c", "int main;\n\t// 日本語\n");
    }

    // The map is taken by value, so the caller's own stays as it was. A words directory already in
    // it is replaced; the case without words files therefore does not use this method.
    Environment With(Environment environment) const {
        environment["TINTORA_WORDS_DIR"] = dir_.Path("words");
        return environment;
    }

    // The system's reason for error in Japanese, as the program gives it.
    static std::string JapaneseReason(int error) {
        // This object has to exist before the message is asked for, since the text of the category
        // follows the locale in force at that moment.
        const testing::JapaneseMessages japanese;
        return std::generic_category().message(error);
    }

    TempDir dir_;
    std::string source_;
};

TEST_F(MessageLanguageTest, TheLocaleChoosesTheLanguage) {
    const std::string english = "Cannot open /nonexistent.c (No such file or directory).\n";
    const std::string japanese = "/nonexistent.cを開けません。(" + JapaneseReason(ENOENT) + ")\n";
    // The cases follow the usual order of precedence: LC_ALL before LC_MESSAGES before LANG, with
    // LANGUAGE ahead of them all unless the locale is C. So Japanese in LC_ALL still gives English
    // when LANGUAGE is en.
    const struct {
        Environment locale;
        // A reference to one of the two strings above, which have to outlive the table.
        const std::string& expected;
    } cases[] = {
        {{{"LC_ALL", "C"}}, english},
        {{{"LC_ALL", "C.UTF-8"}}, english},
        {{{"LANG", "en_US.UTF-8"}}, english},
        {{{"LANGUAGE", ""}}, english},                     // no locale at all
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, english},  // the C locale reads no LANGUAGE
        {{{"LC_ALL", kJapaneseLocale}, {"LANGUAGE", "en"}}, english},
        {{{"LC_ALL", kJapaneseLocale}}, japanese},
        {{{"LANG", kJapaneseLocale}}, japanese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", kJapaneseLocale}}, japanese},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja"}}, japanese},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& [variable, value] : c.locale)
            name += variable + "=" + value + " ";
        SCOPED_TRACE(name);
        const auto result =
            RunProgram({"/nonexistent.c", dir_.Path("o.html"), "CPP"}, With(c.locale));
        // The locale changes the text only; the exit status stays the same.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.expected);
    }
}

// The texts of the command line that a Japanese user reads, byte for byte.
TEST_F(MessageLanguageTest, TheJapaneseTexts) {
    const Environment japanese = With({{"LC_ALL", kJapaneseLocale}});
    const std::string tree = dir_.Path("tree");
    dir_.Write("tree/a.c", "int\n");
    const std::string notes = dir_.Write("notes", "text\n");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // Each case has its own environment because the first one needs a words directory that
        // does not exist.
        Environment environment;
        std::string err;
    } cases[] = {
        {"no words files",
         {source_, dir_.Path("o.html"), "CPP"},
         {{"LC_ALL", kJapaneseLocale}, {"TINTORA_WORDS_DIR", "/nonexistent"}},
         "設定ファイルが見つかりませんでした。(/nonexistent)\n"},
        {"the output is the source",
         {source_, source_, "CPP"},
         japanese,
         source_ + "はソースと同じファイルです。\n"},
        {"standard output cannot be written",
         {"--version"},
         japanese,
         "標準出力に書き込めません。(" + JapaneseReason(ENOSPC) + ")\n"},
        {"no language",
         {"-o", dir_.Path("n.html"), notes},
         japanese,
         notes + "の言語が分かりません。\n"
                 "tintora: -l KEY で言語を指定してください ('tintora --list-languages' でキーを"
                 "表示します)\n"},
        {"a directory without -r",
         {"-d", dir_.Path("out"), tree},
         japanese,
         tree + "はディレクトリです。(-r で中のファイルを変換します)\n"
                "0 ファイルを変換、0 スキップ、1 失敗\n"},
        {"a usage error",
         {"--frobnicate"},
         japanese,
         "tintora: 不明なオプション '--frobnicate' です\n"
         "詳しくは 'tintora --help' を実行してください。\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The --version case is the only one that has to fail while writing. Its output goes to
        // /dev/full, where every write ends with ENOSPC, the reason expected in the table.
        const bool full = c.arguments.front() == "--version";
        const auto result = RunProgram(c.arguments, c.environment,
                                       testing::RunOptions{.outputFile = full ? "/dev/full" : ""});
        // The cases mix failures of a run with a usage error, so only success is ruled out here.
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.err, c.err);
    }
    const auto help = RunProgram({"--help"}, japanese);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the line.
    EXPECT_EQ(help.out.rfind("使い方: tintora [OPTION]... SOURCE OUTPUT KEY\n", 0), 0U);
}

// The options add a page, line numbers and expanded tabs, so that more of the output than the bare
// words is compared.
TEST_F(MessageLanguageTest, TheOutputIsTheSameUnderEveryLocale) {
    const std::vector<std::string> options = {"--page", "--line-numbers", "--tab-width", "4"};
    std::string first;
    for (const char* locale : {"C", kJapaneseLocale, "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::vector<std::string> arguments = options;
        const std::string output = dir_.Path(std::string("out-") + locale + ".html");
        arguments.insert(arguments.end(), {source_, output, "CPP"});
        ASSERT_EQ(RunProgram(arguments, With({{"LC_ALL", locale}})).exitCode, 0);
        // The run under the C locale comes first and sets the bytes that the later ones are
        // measured against.
        if (first.empty())
            first = ReadBytes(output);
        EXPECT_EQ(ReadBytes(output), first);
    }
    // Equal files could all be equally wrong. The bold word shows that the words file was really
    // applied.
    EXPECT_NE(first.find("<b>int</b>"), std::string::npos);
}

}  // namespace
}  // namespace tintora
