// The program run as a process on one or many files: the code page and the language found
// for each file, -o, -d and -r, and what a failure does to the rest of the run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::FileExists;
using testing::ReadBytes;
using testing::RunOptions;
using testing::RunProgram;
using testing::TempDir;

// Each fragment ends with this tail right after its last font element, and it closes the pre
// element. TheCodePageIsFoundForEachFile compares whole outputs with it, so any change to these
// bytes in the program fails there.
constexpr char kFooter[] = "<a href=\"https://tintora.example/\"><Powerd by Orin Vask></a></pre>";

// Two small languages stand in for the installed ones. The word int belongs only to C and is blue
// (#0000ff); echo belongs only to Shell and is red (#ff0000). The colour in front of a word
// therefore tells which language the program chose.
class FileConversionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("words/c.txt",
                   "<WORDSFILE NAME=\"C\" COMMAND=\"CPP\" PRIORITY=\"1\" EXTENSIONS=\"c h\">\n"
                   "<words color=\"#0000ff\">\nint\n");
        dir_.Write("words/s.txt",
                   "<WORDSFILE NAME=\"Shell\" COMMAND=\"SH\" PRIORITY=\"2\" EXTENSIONS=\"sh\" "
                   "INTERPRETERS=\"sh bash\">\n<words color=\"#ff0000\">\necho\n");
        // RunProgram gets this with every run, so the languages come from the two files above,
        // whatever the machine has installed.
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}};
    }

    // The fragment of one file converted with -o to standard output.
    testing::ProgramResult ToStandardOutput(const std::string& name, const std::string& bytes,
                                            std::vector<std::string> options = {}) {
        // The caller's options come first and the source last. A second call with the same name
        // writes the file anew, which lets the tests below reuse a.c for different contents.
        options.insert(options.end(), {"-o", "-", dir_.Write(name, bytes)});
        return RunProgram(options, env_);
    }

    // The test framework builds a new fixture for every test, so no test sees the files of
    // another.
    TempDir dir_;
    std::map<std::string, std::string> env_;
};

// Each source is converted twice: as a fragment, where the bytes themselves show the code page,
// and as a page, where the charset name can be read too. Plain ASCII fits several code pages; it
// counts as CP932 and is announced as shift_jis.
TEST_F(FileConversionsTest, TheCodePageIsFoundForEachFile) {
    const struct {
        const char* name;
        // A std::string with an explicit length is needed for the UTF-16 case, which is full of
        // NUL bytes. Its 14 bytes are the two of the mark and six characters of two bytes each;
        // without the length the string would end after the i. In the CP932 case, 83 5C is one
        // character whose second byte has the value of an ASCII backslash, so it has to come
        // through whole.
        std::string source;
        // What follows the opening blue font element, up to the closing one: the end of int, then
        // the rest of the line in black with its space as an entity.
        std::string body;
        const char* charset;
    } cases[] = {
        {"ASCII", "int a;\n", "int</font><font color=\"#000000\">&nbsp;a;\n", "shift_jis"},
        {"UTF-8", "int \xC3\xA9;\n", "int</font><font color=\"#000000\">&nbsp;\xC3\xA9;\n",
         "utf-8"},
        {"UTF-8 with its mark, which is dropped", "\xEF\xBB\xBFint \xC3\xA9;\n",
         "int</font><font color=\"#000000\">&nbsp;\xC3\xA9;\n", "utf-8"},
        {"UTF-16 with its mark, written as UTF-8",
         std::string("\xFF\xFEi\0n\0t\0 \0\xE9\0\n\0", 14),
         "int</font><font color=\"#000000\">&nbsp;\xC3\xA9\n", "utf-8"},
        {"CP932", "int \x83\x5C;\n", "int</font><font color=\"#000000\">&nbsp;\x83\x5C;\n",
         "shift_jis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fragment = ToStandardOutput("a.c", c.source);
        EXPECT_EQ(fragment.exitCode, 0);
        EXPECT_EQ(fragment.out,
                  "<pre><font color=\"#0000ff\">" + c.body + "</font>" + std::string(kFooter));
        // A fragment carries no charset, so only the run with --page can show the name that was
        // chosen.
        const auto page = ToStandardOutput("a.c", c.source, {"--page"});
        EXPECT_NE(page.out.find(std::string("charset=") + c.charset + "\">"), std::string::npos);
    }
    // A fixed code page keeps every byte, the mark included.
    const auto fixed = ToStandardOutput("a.c", "\xEF\xBB\xBFint\n", {"--encoding", "CP932"});
    EXPECT_NE(fixed.out.find("\xEF\xBB\xBF"), std::string::npos);
}

// The name is tried through its extension, and a name without one through the first line of the
// file. The option -l overrules both.
TEST_F(FileConversionsTest, TheLanguageIsFoundByNameOrByTheHashBangLine) {
    // The text holds a word of each language, but only echo is a word of Shell. Finding it in red
    // shows that the extension sh decided.
    EXPECT_NE(ToStandardOutput("x.sh", "echo int\n").out.find("#ff0000\">echo"), std::string::npos);
    // The name run has no extension. The interpreter is the argument of env here, not the program
    // named by the path, and bash is in the INTERPRETERS list of Shell.
    EXPECT_NE(ToStandardOutput("run", "#!/usr/bin/env bash\necho\n").out.find("#ff0000\">echo"),
              std::string::npos);
    // A UTF-8 mark in front of the hash-bang must not hide it: the line then starts at the fourth
    // byte of the file.
    EXPECT_NE(ToStandardOutput("run2", "\xEF\xBB\xBF#!/bin/sh\necho\n").out.find("#ff0000\">echo"),
              std::string::npos);
    // The extension says Shell, but the key given with -l wins. It also matches in lower case,
    // although the words file spells it CPP.
    EXPECT_NE(ToStandardOutput("x.sh", "int\n", {"-l", "cpp"}).out.find("#0000ff\">int"),
              std::string::npos);

    // Neither an extension nor a hash-bang line leaves nothing to go by. This is a failure of the
    // file, status 1, and not a usage error, which would be 2.
    const auto unknown = ToStandardOutput("notes", "int\n");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "The language of " + dir_.Path("notes") +
                               " is not known.\ntintora: choose the language with -l KEY "
                               "('tintora --list-languages' shows the keys)\n");
}

// All of these are refused with status 2 because of the arguments alone; the test creates none of
// the sources that they name.
TEST_F(FileConversionsTest, UsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        // Only the middle of the message: the program's name in front and the hint about --help
        // after it are the same for each case and are added in the comparison.
        std::string error;
    } cases[] = {
        {{"-o", "a", "-d", "b", "x.c"}, "-o and -d cannot be used together"},
        {{"-r", "-o", "a", "x.c"}, "-r needs -d DIR"},
        {{"-o", "a"}, "no SOURCE given"},
        {{"-o", "a", "x.c", "y.c"}, "-o takes exactly one SOURCE"},
        {{"-o", "-", "-"}, "standard input needs the language: -l KEY"},
        {{"-d", "out", "-l", "CPP", "-"},
         "standard input cannot be converted with -d; use -o FILE or SOURCE OUTPUT KEY"},
        {{"-r", "src"}, "-r needs -d DIR"},
        {{"-o", "-", "-l", "COBOL", "x.c"},
         "unknown language 'COBOL' ('tintora --list-languages' shows the keys)"},
        {{"-j", "0", "-o", "-", "x.c"}, "option '-j' needs a positive number, not '0'"},
        {{"--tab-width=x", "-o", "-", "x.c"},
         "option '--tab-width' needs a positive number, not 'x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto result = RunProgram(c.arguments, env_);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err,
                  "tintora: " + c.error + "\nTry 'tintora --help' for more information.\n");
    }
    // The counterpart of the refused standard input above: once -l names the language, the same
    // source and output are accepted.
    const auto piped = RunProgram({"-l", "SH", "-o", "-", "-"}, env_, "echo\n");
    EXPECT_NE(piped.out.find("#ff0000\">echo"), std::string::npos);
}

TEST_F(FileConversionsTest, ManyFilesGoOnPastFailures) {
    dir_.Write("src/a.c", "int a;\n");
    dir_.Write("src/sub/b.sh", "echo b\n");
    dir_.Write("src/sub/run", "#!/bin/bash\necho\n");
    dir_.Write("src/notes.txt", "no language\n");
    dir_.Write("src/.git/hidden.c", "int\n");
    // Reading this one fails (as it would for root too).
    ASSERT_EQ(::symlink("/proc/self/mem", dir_.Path("src/broken.c").c_str()), 0);

    // One job and two must give the same report and the same files. Each round has its own output
    // directory, out1 or out2, so the second cannot pass on what the first one wrote.
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        const std::string out = dir_.Path(std::string("out") + jobs);
        const auto result = RunProgram({"-j", jobs, "-d", out, "-r", dir_.Path("src")}, env_);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "Cannot open " + dir_.Path("src/broken.c") +
                                  " (Input/output error).\n"
                                  "3 files converted, 1 skipped, 1 failed\n");
        // The name of the tree itself, src, is kept below the output directory, and .html is added
        // after the old extension instead of replacing it.
        EXPECT_NE(ReadBytes(out + "/src/a.c.html").find("#0000ff\">int"), std::string::npos);
        EXPECT_NE(ReadBytes(out + "/src/sub/b.sh.html").find("#ff0000\">echo"), std::string::npos);
        EXPECT_TRUE(FileExists(out + "/src/sub/run.html"));
        EXPECT_FALSE(FileExists(out + "/src/notes.txt.html"));
        EXPECT_FALSE(FileExists(out + "/src/.git/hidden.c.html"));
        // A source that fails leaves no empty or partial output behind.
        EXPECT_FALSE(FileExists(out + "/src/broken.c.html"));
    }

    // Named files: one with no language is a failure; the others are still converted.
    const auto named = RunProgram({"-q", "-d", dir_.Path("flat"), dir_.Path("src/a.c"),
                                   dir_.Path("src/notes.txt"), dir_.Path("src/sub/b.sh")},
                                  env_);
    // The file that was merely skipped inside the tree makes the run fail when it is named. With
    // -q the line of counts is gone, but the error is still written.
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_EQ(named.err, "The language of " + dir_.Path("src/notes.txt") +
                             " is not known.\ntintora: choose the language with -l KEY "
                             "('tintora --list-languages' shows the keys)\n");
    // Files named one by one land directly in the output directory: src/sub/b.sh becomes
    // flat/b.sh.html, without src/sub.
    EXPECT_TRUE(FileExists(dir_.Path("flat/a.c.html")));
    EXPECT_TRUE(FileExists(dir_.Path("flat/b.sh.html")));

    const auto verbose =
        RunProgram({"--verbose", "-d", dir_.Path("v"), dir_.Path("src/sub/b.sh")}, env_);
    // The line for a file ends with the language and the code page that were found. The counts say
    // file, not files, when there is just one.
    EXPECT_EQ(verbose.err, dir_.Path("src/sub/b.sh") + " -> " + dir_.Path("v/b.sh.html") +
                               " (Shell, CP932)\n1 file converted, 0 skipped, 0 failed\n");
}

// Every entry of a tree is counted: what cannot be read fails, what is no file to convert is
// skipped without being opened, and --verbose names each.
TEST_F(FileConversionsTest, EveryEntryOfATreeIsCounted) {
    dir_.Write("src/a.c", "int a;\n");
    dir_.Write("src/sub/b.c", "int b;\n");
    dir_.Write("src/locked/c.c", "int c;\n");
    // Without any permission the directory cannot be listed, so it counts as one failure and the
    // c.c inside is never seen. The mode is restored right after the run.
    ASSERT_EQ(::chmod(dir_.Path("src/locked").c_str(), 0), 0);
    // Opening a FIFO for reading waits until somebody writes to it. If the program opened this
    // one, the run would hang instead of skipping it.
    ASSERT_EQ(::mkfifo(dir_.Path("src/fifo.c").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", dir_.Path("src/device.c").c_str()), 0);
    ASSERT_EQ(::symlink("missing.c", dir_.Path("src/dangling.c").c_str()), 0);
    // The link points to itself, so following it ends in the system's error for too many links.
    ASSERT_EQ(::symlink("loop.c", dir_.Path("src/loop.c").c_str()), 0);
    // Following this link would convert sub/b.c a second time under another path.
    ASSERT_EQ(::symlink("sub", dir_.Path("src/linked").c_str()), 0);

    const std::string out = dir_.Path("out");
    // A single job keeps the order of the messages fixed for the exact comparison below. The
    // capabilities are dropped because root could otherwise read the locked directory, and the
    // failure expected for it would not happen.
    const auto result = RunProgram({"-j", "1", "--verbose", "-d", out, "-r", dir_.Path("src")},
                                   env_, RunOptions{.withoutCapabilities = true});
    ::chmod(dir_.Path("src/locked").c_str(), 0700);
    EXPECT_EQ(result.exitCode, 1);
    const auto line = [&](const std::string& before, const std::string& name,
                          const std::string& after) {
        return before + dir_.Path("src/" + name) + after + "\n";
    };
    // The entries come in the order of their names, with sub/b.c in the place of its directory.
    // The counts add up to the eight lines: 2 converted, 3 skipped and 3 failed.
    EXPECT_EQ(result.err,
              line("", "a.c", " -> " + out + "/src/a.c.html (C, CP932)") +
                  line("Cannot open ", "dangling.c", " (No such file or directory).") +
                  line("", "device.c", " is not a regular file. (skipped)") +
                  line("", "fifo.c", " is not a regular file. (skipped)") +
                  line("", "linked", " is a link to a directory. (skipped)") +
                  line("Cannot open ", "locked", " (Permission denied).") +
                  line("Cannot open ", "loop.c", " (Too many levels of symbolic links).") +
                  line("", "sub/b.c", " -> " + out + "/src/sub/b.c.html (C, CP932)") +
                  "2 files converted, 3 skipped, 3 failed\n");
}

// A source that is missing or a directory says so, instead of asking for its language, and a
// run that writes nothing creates no directory.
TEST_F(FileConversionsTest, SourcesThatCannotBeConvertedSayWhy) {
    const std::string tree = dir_.Path("tree");
    dir_.Write("tree/a.c", "int\n");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"a missing file",
         {"-d", dir_.Path("out/x"), dir_.Path("none.xyz")},
         "Cannot open " + dir_.Path("none.xyz") + " (No such file or directory).\n"},
        {"a missing tree",
         {"-d", dir_.Path("out/x"), "-r", dir_.Path("none")},
         "Cannot open " + dir_.Path("none") + " (No such file or directory).\n"},
        {"a directory without -r",
         {"-d", dir_.Path("out/x"), tree},
         tree + " is a directory (-r converts the files in it).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunProgram(c.arguments, env_);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.err + "0 files converted, 0 skipped, 1 failed\n");
        // The output directory asked for is out/x. Looking for its parent shows that not even the
        // first step of creating the path was taken.
        EXPECT_FALSE(FileExists(dir_.Path("out")));
    }
}

// Both sources are called a.c, and named files lose their directories, so both would become
// out/a.c.html. The first keeps the name; the second fails and is the one named in the message.
TEST_F(FileConversionsTest, TheSameOutputTwiceIsAFailureOfTheLaterSource) {
    const std::string first = dir_.Write("one/a.c", "int\n");
    const std::string second = dir_.Write("two/a.c", "int\n");
    // With a single job, the order of the arguments decides which source is the later one.
    const auto result = RunProgram({"-j", "1", "-d", dir_.Path("out"), first, second}, env_);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Another source is already written to " + dir_.Path("out") +
                              "/a.c.html (" + second +
                              ").\n1 file converted, 0 skipped, 1 failed\n");
}

}  // namespace
}  // namespace tintora
