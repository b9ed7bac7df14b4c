// The output forms on the command line: bad choices of form, lines and marks write nothing;
// the stylesheet file, the outputs of -d and the standard streams.
#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::FileExists;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempDir;

// The leading newline ends the line of the error itself, so a message can be put directly in front
// of it.
constexpr char kTryHelp[] = "\nTry 'tintora --help' for more information.\n";

// One language with a single rule is enough: kw is a keyword in blue, and everything else is plain
// text. XDG_DATA_HOME points into the temporary directory too, which keeps the data of the user
// who runs the tests out of the results.
class OutputFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("words/r.txt",
                   "<WORDSFILE NAME=\"R\" COMMAND=\"R\" EXTENSIONS=\"r\">\n"
                   "<regularexpression color=\"#0000FF\" role=\"keyword\">\n\\bkw\\b\n"
                   "</regularexpression>\n");
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}, {"XDG_DATA_HOME", dir_.Path("data")}};
        // Four lines, and the newline after the last does not begin a fifth. The errors about the
        // end of the text below depend on this number.
        source_ = dir_.Write("a.r", "kw 1\nkw 2\nkw 3\nkw 4\n");
    }

    TempDir dir_;
    std::map<std::string, std::string> env_;
    std::string source_;
};

// Each bad choice is a clear message, and no output file appears.
TEST_F(OutputFormatsTest, BadChoicesWriteNothing) {
    struct Case {
        std::vector<std::string> options;
        // Status 2 is for a choice that is wrong in itself, such as 3:2. Status 1 is for one that
        // only the text can prove wrong, such as 3:5 with four lines.
        int exitCode;
        std::string err;  // after "tintora: " for usage errors, after "<source>: " otherwise
    };
    // In a list of lines each entry has to begin after the previous one ends, so 2-3,3 is refused
    // as well as 3,1. A range past the end is reported by the first line that is missing when it
    // is open, as in 5:, and by its last line when it has one: 1,4-9 names 9.
    const std::vector<Case> cases = {
        {{"--lines", "3:2"}, 2, "--lines: the line range '3:2' runs backwards"},
        {{"--lines", "x:2"}, 2, "--lines: 'x:2' is not a line range"},
        {{"--lines", ":"}, 2, "--lines: ':' is not a line range"},
        {{"--lines", "0:2"}, 2, "--lines: '0:2' is not a line range"},
        {{"--mark-lines", "2-3,3"},
         2,
         "--mark-lines: the line list '2-3,3' is not in order: 3 after 2-3"},
        {{"--mark-lines", "3,1"},
         2,
         "--mark-lines: the line list '3,1' is not in order: 1 after 3"},
        {{"--mark-lines", "4-2"}, 2, "--mark-lines: the line range '4-2' runs backwards"},
        {{"--mark-lines", "1,,2"}, 2, "--mark-lines: '' is not a line range"},
        {{"--format", "pdf"}, 2, "unknown format 'pdf' (html, css, rtf or ansi)"},
        {{"--css-file", "x.css"}, 2, "--css-file needs --format css"},
        {{"--format", "ansi", "--colors", "16"},
         2,
         "--colors takes 256 (the default is 24-bit colour), not '16'"},
        {{"--lines", "3:5"}, 1, "--lines: line 5 is past the end (the text has 4 lines)"},
        {{"--lines", "5:"}, 1, "--lines: line 5 is past the end (the text has 4 lines)"},
        {{"--format", "rtf", "--mark-lines", "1,4-9"},
         1,
         "--mark-lines: line 9 is past the end (the text has 4 lines)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options.back());
        // All cases share this path. It is looked for after each run, so a file left by one case
        // is noticed at once.
        const std::string output = dir_.Path("out");
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"-o", output, source_});
        const auto result = RunProgram(arguments, env_);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err,
                  c.exitCode == 2 ? "tintora: " + c.err + kTryHelp : source_ + ": " + c.err + "\n");
        EXPECT_FALSE(FileExists(output));
        // Standard output gets nothing either.
        std::vector<std::string> piped = c.options;
        // The piped text has only two lines, so the ranges that go past four lines go past its end
        // as well. The key is needed because standard input has no name to find a language by.
        piped.insert(piped.end(), {"-l", "R", "-o", "-", "-"});
        EXPECT_EQ(RunProgram(piped, env_, "kw\nkw\n").out, "");
    }
}

// The stylesheet names every role once per colour scheme; the page carries it.
TEST_F(OutputFormatsTest, CssFileHoldsTheThemeAndItsCounterpart) {
    const std::string css = dir_.Path("t.css");
    const auto result = RunProgram({"--format", "css", "--theme", "github-dark", "--css-file", css,
                                    "-o", dir_.Path("a.html"), source_},
                                   env_);
    // A failed run would leave nothing to read, so the test stops here and shows the program's
    // message.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string sheet = ReadBytes(css);
    // The chosen theme is dark, so its colours stand outside any media query, and the light
    // counterpart applies only when the reader prefers a light scheme.
    EXPECT_NE(sheet.find(".tintora { background-color: #0d1117; color: #e6edf3; }"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("@media (prefers-color-scheme: light) {\n  .tintora {"), std::string::npos)
        << sheet;
    EXPECT_EQ(ReadBytes(dir_.Path("a.html"))
                  .rfind("<pre class=\"tintora\"><span class=\"line\" "
                         "id=\"L1\"><span class=\"keyword\">kw</span>",
                         0),
              0u);
    // Without --css-file the rules have to travel inside the page, in its style element. No theme
    // is given either, so this run also shows the default one.
    const auto page = RunProgram({"--format", "css", "--page", "-o", "-", source_}, env_);
    EXPECT_NE(page.out.find("<style>\n"), std::string::npos);
    EXPECT_NE(page.out.find("/* tintora-light */"), std::string::npos) << "the default theme";
}

// -d names each output by its form; standard input and output carry every form.
TEST_F(OutputFormatsTest, EveryFormTakesDirectoriesAndStreams) {
    // Each entry has the form, the suffix that -d adds and the first bytes of the output. The css
    // form is still HTML and keeps .html. The ansi start holds the rule's #0000FF as the decimal
    // numbers 0;0;255.
    for (const auto& [format, suffix, start] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"rtf", ".rtf", "{\\rtf1"},
             {"ansi", ".ansi", "\x1b[0;38;2;0;0;255mkw"},
             {"css", ".html", "<pre class=\"tintora\">"}}) {
        SCOPED_TRACE(format);
        const auto result = RunProgram({"-q", "-f", format, "-d", dir_.Path("out"), source_}, env_);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The suffix follows the whole source name: a.r becomes a.r.rtf, not a.rtf.
        EXPECT_EQ(ReadBytes(dir_.Path("out/a.r" + suffix)).rfind(start, 0), 0u);
        const auto piped =
            RunProgram({"--format=" + format, "-l", "R", "-o", "-", "-"}, env_, "kw\n");
        EXPECT_EQ(piped.out.rfind(start, 0), 0u) << piped.out;
    }
}

}  // namespace
}  // namespace tintora
