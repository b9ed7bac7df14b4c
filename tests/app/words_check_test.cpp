// --check: every mistake the words-file reader passes over in silence gets a line.
#include "app/words_check.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::TempDir;

// The findings of one file as "line: error|warning: text".
std::vector<std::string> Check(const std::string& text,
                               const std::vector<WordsFileInfo>& others = {}) {
    // The text becomes x.txt in a folder that lasts for this call. The file name is left out of
    // the returned lines because the folder differs from run to run; others stands for the words
    // files already known, against which the key is compared.
    TempDir dir;
    std::vector<std::string> lines;
    for (const Finding& f : CheckWordsFiles({dir.Write("x.txt", text)}, others, "auto"))
        lines.push_back(std::to_string(f.line) + (f.error ? ": error: " : ": warning: ") + f.text);
    return lines;
}

using Lines = std::vector<std::string>;
constexpr char kHeader[] = "<WORDSFILE NAME=\"X\" COMMAND=\"X\">\n";

// Attributes are read in one fixed order, so a single slip can give two findings. With COMMAND
// before NAME, the reader is already past NAME when it comes: NAME is reported as out of order and
// then as absent. A misspelt or unclosed COMMAND likewise leaves the header without one.
TEST(WordsCheckTest, Headers) {
    const struct {
        std::string header;
        Lines findings;
    } cases[] = {
        {"<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"1\" EXTENSIONS=\"x\">", {}},
        {"",
         {"1: error: no header: the first line must be <WORDSFILE NAME=\"...\" "
          "COMMAND=\"...\" PRIORITY=\"...\">"}},
        {"<WORDSFILE NAME=\"X\" COMAND=\"X\">",
         {"1: error: unknown attribute 'COMAND' (known, in this order: NAME COMMAND PRIORITY "
          "EXTENSIONS INTERPRETERS)",
          "1: error: the header has no COMMAND"}},
        {"<WORDSFILE COMMAND=\"X\" NAME=\"X\">",
         {"1: error: attribute NAME is out of order and ignored; the order is: NAME COMMAND "
          "PRIORITY EXTENSIONS INTERPRETERS",
          "1: error: the header has no NAME"}},
        {"<WORDSFILE NAME=\"X\" COMMAND=\"X",
         {"1: error: the value of COMMAND has no closing quote",
          "1: error: the header has no COMMAND"}},
        {"<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"-20\">", {}},
        {"<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"abc\">",
         {"1: error: PRIORITY must be a whole number, not 'abc' (the list reads its leading "
          "digits, here 0)"}},
        {"<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"12th\">",
         {"1: error: PRIORITY must be a whole number, not '12th' (the list reads its leading "
          "digits, here 12)"}},
    };
    // The whole list is compared, so an extra finding or a changed order fails as well. The empty
    // header still gets its line feed: that case is a file with one blank line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(Check(c.header + "\n"), c.findings);
    }
}

// Errors and warnings are part of the expected text, so changing the severity of a finding breaks
// its case. The list of known roles is spelled out too: a new role has to be added to the message
// here.
TEST(WordsCheckTest, TagAndContentLines) {
    const struct {
        std::string lines;
        Lines findings;
    } cases[] = {
        {"<words color=\"#0000FF\" bold=\"true\">\nint\n</words>", {}},
        {"orphan", {"2: warning: a line outside any element is ignored"}},
        {"<words color=\"#0000FF\">\nint\n</words>\n# Derived from somewhere, MIT licence.", {}},
        {"<word color=\"#0000FF\">",
         {"2: error: unknown element <word>; a content line must not begin with '<' (write the "
          "rule as (?:<...))"}},
        {"<words colour=\"#0000FF\">",
         {"2: error: unknown attribute 'colour' (known, in this order: color bold italic "
          "iscomment starttag endtag role longlines)"}},
        {"<number color=\"#12345\">", {"2: error: color must be #RRGGBB, not '#12345'"}},
        {"<number bold=\"true\" color=\"#123456\">",
         {"2: error: attribute color is out of order and ignored; the order is: color bold "
          "italic iscomment starttag endtag role longlines"}},
        {"<words color=\"#0000FF\" role=\"keyword\">", {}},
        {"<words role=\"keywords\">",
         {"2: error: unknown role 'keywords' (roles: text keyword control type builtin constant "
          "variable operator preprocessor attribute comment doc disabled string escape regex "
          "number tag heading emphasis strong inserted deleted)"}},
        {"<words color=\"#0000FF", {"2: error: the value of color has no closing quote"}},
        {"<words bold=\"yes\">", {"2: warning: bold=\"yes\" counts as false"}},
        {"<words starttag=\"<b>\">",
         {"2: warning: a starttag without an endtag (or the other way round) is ignored"}},
        {"<regularexpression>\n" + std::string(101, 'x'),
         {"3: error: the line is 101 bytes; lines over 100 bytes are ignored"}},
        {"<regularexpression role=\"string\" longlines=\"true\">\n" + std::string(300, 'x'), {}},
        // The opt-in holds for its own element only.
        {"<regularexpression longlines=\"true\">\nx\n<regularexpression>\n" + std::string(101, 'x'),
         {"5: error: the line is 101 bytes; lines over 100 bytes are ignored"}},
        {"<regularexpression longlines=\"yes\">\n" + std::string(101, 'x'),
         {"2: warning: longlines=\"yes\" counts as false",
          "3: error: the line is 101 bytes; lines over 100 bytes are ignored"}},
        {"<regularexpression>\n(unclosed",
         {"3: error: the rule does not compile: Unmatched marking parenthesis ( or \\(.  The "
          "error occurred while parsing the regular expression: '(unclosed>>>HERE>>>'. (at 9)"}},
        {"<regularexpression>\na*", {"3: warning: the rule can match an empty text"}},
        {"<words>\na.b", {"3: warning: '.' keeps its regular-expression meaning in <words>"}},
        {"<number>\n\\B[0-9]+",
         {"3: warning: the rule asks for a word character beside its match, where <words> and "
          "<number> need a delimiter: it never paints"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Check(kHeader + c.lines + "\n"), c.findings);
    }
}

// A clash is reported at the header line of the checked file, with the path of the file that holds
// the key already.
TEST(WordsCheckTest, AKeyDeclaredTwiceAndTheCount) {
    const std::vector<WordsFileInfo> others{{"Other", "/w/other.txt", "X", 1, {}, {}}};
    // kHeader declares the key X, and so does the entry in others, under another file name and
    // NAME.
    EXPECT_EQ(Check(kHeader, others), Lines{"1: error: COMMAND \"X\" is already declared by "
                                            "/w/other.txt"});
    // The installed copy of the checked file is not another file.
    const std::vector<WordsFileInfo> copy{{"X", "/w/x.txt", "X", 1, {}, {}}};
    EXPECT_TRUE(Check(kHeader, copy).empty());

    // Findings come in line order, the key's at its header line.
    const Lines sorted = Check(std::string(kHeader) + "<bogus>\n", others);
    // The two lines below index the list, so the test must stop here if a finding is missing.
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].substr(0, 3), "1: ");
    EXPECT_EQ(sorted[1].substr(0, 3), "2: ");

    // Built by hand in the order file, line, error or warning, text, so the formatting is tested
    // apart from the checks.
    const std::vector<Finding> findings{{"a.txt", 3, true, "e"}, {"a.txt", 4, false, "w"}};
    // The second argument is the number of files checked, not of files with findings: both
    // findings are in a.txt, yet the count line says 2 files. A count of one takes the singular.
    EXPECT_EQ(FormatFindings(findings, 2),
              "a.txt:3: error: e\na.txt:4: warning: w\n1 error, 1 warning in 2 files\n");
}

}  // namespace
}  // namespace tintora
