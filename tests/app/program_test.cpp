// The program run as a process, without a display: options, exit statuses, pipes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::RunOptions;
using testing::RunProgram;
using testing::TempDir;

constexpr char kTryHelp[] = "\nTry 'tintora --help' for more information.\n";

// The source holds one word of each language, int for C and begin for Pascal. Whichever is
// coloured shows the language that was used. Only C has a priority, which puts it first.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Write("words/c.txt",
                   "<WORDSFILE NAME=\"C\" COMMAND=\"CPP\" PRIORITY=\"1\" EXTENSIONS=\"c h\">\n"
                   "<words color=\"#0000ff\">\nint\n");
        dir_.Write("words/p.txt",
                   "<WORDSFILE NAME=\"Pascal\" COMMAND=\"PAS\" EXTENSIONS=\"pas\" "
                   "INTERPRETERS=\"pascal\">\n<words color=\"#ff0000\">\nbegin\n");
        source_ = dir_.Write("a.c", "int begin;\n");
        env_ = {{"TINTORA_WORDS_DIR", dir_.Path("words")}};
    }

    TempDir dir_;
    std::string source_;
    std::map<std::string, std::string> env_;
};

// In the form SOURCE OUTPUT KEY, the key alone decides. The source is named a.c, yet the key pas
// colours begin as Pascal does, and lower case is accepted.
TEST_F(ProgramTest, ConvertsWithTheLanguageOfTheKey) {
    const auto result = RunProgram({source_, dir_.Path("a.html"), "pas"}, env_);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(ReadBytes(dir_.Path("a.html")).find("<font color=\"#ff0000\">begin"),
              std::string::npos);
    // An unknown key converts with the first language, and says so.
    const auto unknown = RunProgram({source_, dir_.Path("b.html"), "COBOL", "ignored"}, env_);
    // An unknown key is only a warning in this form, so the status stays 0. With -l the same key
    // is a usage error.
    EXPECT_EQ(unknown.exitCode, 0);
    EXPECT_NE(ReadBytes(dir_.Path("b.html")).find("<font color=\"#0000ff\">int"),
              std::string::npos);
    // The first language is the one with the lowest priority number: C has 1, while Pascal, which
    // gives none, is listed with 1000. The extra argument gets a line of its own.
    EXPECT_EQ(unknown.err,
              "tintora: unknown language 'COBOL'; converting with the first language, C (CPP) "
              "('tintora --list-languages' shows the keys)\n"
              "tintora: ignoring the arguments after the language key: 'ignored'\n");
}

// The two runs take the same text by different roads, files and streams, so no byte may depend on
// which one was used.
TEST_F(ProgramTest, ThePipeGivesTheSameBytesAsFiles) {
    ASSERT_EQ(RunProgram({source_, dir_.Path("a.html"), "CPP"}, env_).exitCode, 0);
    const auto piped = RunProgram({"-", "-", "CPP"}, env_, ReadBytes(source_));
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.out, ReadBytes(dir_.Path("a.html")));
}

TEST_F(ProgramTest, PageWritesTheWholePreviewPage) {
    auto env = env_;
    // The code page comes from the environment here and from --encoding in the second run, which
    // leaves this variable out.
    env["TINTORA_ENCODING"] = "UTF-8";
    const auto result = RunProgram({"--page", "-", "-", "CPP"}, env, "int\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                               "content=\"text/html; charset=utf-8\">\n"
                               "<title>ティントラ！！</title>\n",
                               0),
              0u);
    // The title has to be converted along with the charset name: A5 C6 and A5 A3 are its first two
    // characters in EUC-JP.
    const auto euc = RunProgram({"--encoding", "EUC-JP", "--page", "-", "-", "CPP"}, env_, "int\n");
    EXPECT_NE(euc.out.find("charset=euc-jp\">\n<title>\xA5\xC6\xA5\xA3"), std::string::npos);
}

// Status 1 means that the run failed, 2 that it was asked for wrongly. The names a, b and c are
// placeholders; these cases expect the complaint about the words directory or the encoding, not
// one about a source that cannot be opened.
TEST_F(ProgramTest, ErrorsAndExitStatuses) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // Most cases use the environment of the fixture. The others need a words directory that
        // does not exist, or an encoding set by variable, which is checked just like the option.
        std::map<std::string, std::string> env;
        int exitCode;
        std::string err;
    } cases[] = {
        {"missing source",
         {"/nonexistent.c", "/tmp/x.html", "CPP"},
         env_,
         1,
         "Cannot open /nonexistent.c (No such file or directory).\n"},
        {"no words directory",
         {"a", "b", "c"},
         {{"TINTORA_WORDS_DIR", "/nonexistent"}},
         1,
         "No words files were found (/nonexistent).\n"},
        {"unknown option",
         {"--frobnicate"},
         env_,
         2,
         "tintora: unknown option '--frobnicate'\nTry 'tintora --help' for more information.\n"},
        {"unknown encoding",
         {"--encoding", "NOPE", "a", "b", "c"},
         env_,
         2,
         "tintora: unknown encoding 'NOPE'\nTry 'tintora --help' for more information.\n"},
        {"an encoding that is not ASCII-compatible",
         {"--encoding", "UTF-16", "a", "b", "c"},
         env_,
         2,
         std::string("tintora: encoding 'UTF-16' is not ASCII-compatible; use one such as UTF-8, "
                     "CP932, EUC-JP or ISO-8859-1") +
             kTryHelp},
        {"the same from the environment",
         {"a", "b", "c"},
         {{"TINTORA_WORDS_DIR", dir_.Path("words")}, {"TINTORA_ENCODING", "UCS-4"}},
         2,
         std::string("tintora: encoding 'UCS-4' is not ASCII-compatible; use one such as UTF-8, "
                     "CP932, EUC-JP or ISO-8859-1") +
             kTryHelp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunProgram(c.arguments, c.env);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
    }
}

// The directory exists and has a file in it, but a file without a header defines no language. The
// message is therefore the same as for a missing directory, and no output is created.
TEST_F(ProgramTest, NoValidHeaderIsLikeNoWordsFile) {
    TempDir empty;
    empty.Write("x.txt", "no header\n");
    const auto result =
        RunProgram({source_, dir_.Path("o.html"), "CPP"}, {{"TINTORA_WORDS_DIR", empty.path()}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "No words files were found (" + empty.path() + ").\n");
    EXPECT_FALSE(testing::FileExists(dir_.Path("o.html")));
}

TEST_F(ProgramTest, InformationOptions) {
    const auto version = RunProgram({"--version"}, env_);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tintora 0.21\n");

    const auto list = RunProgram({"--list-languages"}, env_);
    // The fields are separated by tabs: key, name, priority, path, extensions and interpreters. An
    // empty last field keeps its tab, as in the line for C, so a script can count on six fields.
    EXPECT_EQ(list.out, "CPP\tC\t1\t" + dir_.Path("words") + "/c.txt\tc h\t\nPAS\tPascal\t1000\t" +
                            dir_.Path("words") + "/p.txt\tpas\tpascal\n");

    const auto help = RunProgram({"-h"}, env_);
    EXPECT_EQ(help.exitCode, 0);
    // The last of these strings is a line of the language list, so the help depends on the words
    // files that were found.
    for (const char* expected :
         {"Usage: tintora", "--encoding", "TINTORA_WORDS_DIR", "Exit status", "  PAS\tPascal"}) {
        EXPECT_NE(help.out.find(expected), std::string::npos) << expected;
    }
}

// Texts this short can wait in a buffer and reach the device only when it is flushed. A failure at
// that late point has to change the exit status too.
TEST_F(ProgramTest, InformationThatCannotBeWrittenIsAFailure) {
    for (const char* option : {"--help", "--version", "--list-languages"}) {
        SCOPED_TRACE(option);
        const auto result = RunProgram({option}, env_, RunOptions{.outputFile = "/dev/full"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "Cannot write to standard output (No space left on device).\n");
    }
}

TEST_F(ProgramTest, WithoutADisplayTheWindowRoadShowsTheBatchUsage) {
    // None, one or two arguments, which is fewer than the three that a conversion in this form
    // needs. The environment names no display.
    const std::vector<std::vector<std::string>> windowRoads = {{}, {source_}, {source_, "x"}};
    for (const auto& arguments : windowRoads) {
        SCOPED_TRACE(arguments.size());
        const auto result = RunProgram(arguments, env_);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err,
                  "tintora: the window cannot open: no display (DISPLAY and WAYLAND_DISPLAY are "
                  "not set)\nUsage: tintora [OPTION]... SOURCE OUTPUT KEY\n");
    }
}

// The window is a program beside this one, started only on the window road: a copy of the
// program without it still converts, and says why no window opens.
TEST_F(ProgramTest, WithoutItsWindowProgramTheProgramStillConverts) {
    const std::string alone = dir_.Path("alone");
    // Only the program itself is copied, so the new directory has no window program beside it.
    std::filesystem::copy_file(TINTORA_PROGRAM, alone);
    ::chmod(alone.c_str(), 0755);
    RunOptions options;
    options.program = alone;
    const auto converted = RunProgram({source_, dir_.Path("a.html"), "CPP"}, env_, options);
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_NE(ReadBytes(dir_.Path("a.html")).find("int"), std::string::npos);
    auto env = env_;
    // With Qt's offscreen platform no display is needed. The run then gets past the check of the
    // previous test, which ends with 2, and fails at starting the window program, with 1.
    env["QT_QPA_PLATFORM"] = "offscreen";
    const auto window = RunProgram({}, env, options);
    EXPECT_EQ(window.exitCode, 1);
    // The path shows that the window program is looked for in the directory of the copy. What
    // follows the last colon is left out of the comparison.
    const std::string reason =
        "tintora: the window cannot open: " + dir_.Path("tintora-window") + ": ";
    EXPECT_EQ(window.err.rfind(reason, 0), 0U) << window.err;
}

TEST_F(ProgramTest, AnOutputThatIsTheSourceIsRefusedBeforeAnythingIsWritten) {
    const std::string original = ReadBytes(source_);
    // With these two links there are four ways to reach one file: its own name, a path with a dot
    // in it, a symbolic link and a hard link. Comparing paths as text would catch only the first,
    // and resolving links would still miss the hard one.
    ASSERT_EQ(::symlink(source_.c_str(), dir_.Path("symbolic.c").c_str()), 0);
    ASSERT_EQ(::link(source_.c_str(), dir_.Path("hard.c").c_str()), 0);
    for (const std::string& output :
         {source_, dir_.Path("./a.c"), dir_.Path("symbolic.c"), dir_.Path("hard.c")}) {
        SCOPED_TRACE(output);
        const auto result = RunProgram({source_, output, "CPP"}, env_);
        EXPECT_EQ(result.exitCode, 1);
        // The message names the output as it was typed, not the file it leads to.
        EXPECT_EQ(result.err, output + " is the same file as the source.\n");
        EXPECT_EQ(ReadBytes(source_), original);
    }
}

// Standard input redirected from a file is that file: writing the output over it would
// destroy the source.
TEST_F(ProgramTest, AnOutputThatIsTheRedirectedInputIsRefused) {
    const std::string original = ReadBytes(source_);
    // Both ways of writing the command line are tried, since each says in its own manner that the
    // source is standard input.
    const std::vector<std::vector<std::string>> forms = {{"-", source_, "CPP"},
                                                         {"-l", "CPP", "-o", source_, "-"}};
    for (const auto& arguments : forms) {
        SCOPED_TRACE(arguments.front());
        // The arguments never name the input file; the program can know it only from the
        // descriptor it was given.
        const auto result = RunProgram(arguments, env_, RunOptions{.inputFile = source_});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, source_ + " is the same file as the source.\n");
        EXPECT_EQ(ReadBytes(source_), original);
    }
}

TEST_F(ProgramTest, AWriteThatFailsHalfWayLeavesTheOldOutputWhole) {
    std::string large;
    // Each line has 15 bytes, so the loop stops after 6667 lines, at 100005 bytes. The HTML is
    // longer still and far beyond the limit set below.
    while (large.size() < 100'000)
        large += "int begin = 1;\n";
    const std::string source = dir_.Write("large.c", large);
    const std::string output = dir_.Write("out/a.html", "the old output\n");
    // An unusual mode, so that the check at the end can tell bits that were kept from those a new
    // file would normally get.
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);

    // The file-size limit lets the first few kilobytes through, then writes fail.
    const auto limited =
        RunProgram({source, output, "CPP"}, env_, RunOptions{.shellSetup = "ulimit -f 8"});
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(limited.err, "Cannot write to " + output + " (File too large).\n");
    // The old text is still complete although part of the new one was written, so the new text
    // cannot have gone straight into this file.
    EXPECT_EQ(ReadBytes(output), "the old output\n");
    // The directory listing shows that no partial file was left beside the output.
    EXPECT_EQ(FileNames(dir_.Path("out")), std::vector<std::string>{"a.html"});

    // Without the limit the output is replaced and keeps its permission bits.
    EXPECT_EQ(RunProgram({source, output, "CPP"}, env_).exitCode, 0);
    EXPECT_EQ(ReadBytes(output).rfind("<pre>", 0), 0u);
    struct stat info;
    ASSERT_EQ(::stat(output.c_str(), &info), 0);
    // The mask removes the file type from the mode and leaves the permission bits, with the set-id
    // and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FileNames(dir_.Path("out")), std::vector<std::string>{"a.html"});
}

TEST_F(ProgramTest, ASignalDuringAConversionLeavesTheOldOutputAndNothingElse) {
    std::string large;
    // 24 MiB of source, so that the conversion is likely to be still running when the signal comes
    // after 0.3 seconds.
    while (large.size() < (size_t{24} << 20))
        large += "int begin = 1; /* a comment */ \"a string\"\n";
    const std::string source = dir_.Write("large.c", large);
    const std::string output = dir_.Write("out/a.html", "the old output\n");

    // The subshell waits in the background while the program starts. Inside it $$ is still the
    // process id of the outer shell, not its own. The closing true gives the line a command after
    // the ampersand.
    const auto stopped = RunProgram({source, output, "CPP"}, env_,
                                    RunOptions{.shellSetup = "(sleep 0.3; kill -TERM $$) & true"});
    // On a fast machine the conversion may win the race. The output has then been replaced
    // rightly, and there is nothing to check.
    if (stopped.exitCode == 0)
        GTEST_SKIP() << "the conversion ended before the signal came";
    EXPECT_EQ(ReadBytes(output), "the old output\n");
    // An interrupted run must also clear away what it had begun to write; the old output is the
    // only name left.
    EXPECT_EQ(FileNames(dir_.Path("out")), std::vector<std::string>{"a.html"});
}

// The device never reports an end of file, so only stopping at a NUL byte ends the reading. The
// first byte is already one, so the text is empty, and an empty text still gives a newline in
// black and the usual tail.
TEST_F(ProgramTest, AnEndlessSourceEndsAtItsFirstNulByte) {
    const auto result = RunProgram({"/dev/zero", "-", "CPP"}, env_);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "<pre><font color=\"#000000\">\n</font><a href=\"https://tintora.example/\">"
              "<Powerd by Orin Vask></a></pre>");
}

TEST_F(ProgramTest, ProfileListsEveryRuleSlowestFirst) {
    // A third language, without extensions, that is reached by its key only. One of its rules
    // matches the source and the other does not.
    dir_.Write("words/r.txt",
               "<WORDSFILE NAME=\"R\" COMMAND=\"R\">\n<words color=\"#0000ff\">\nint\n"
               "<regularexpression color=\"#008000\">\n//.*$\n");
    const auto result = RunProgram({"--profile", source_, "-", "R"}, env_);
    EXPECT_EQ(result.exitCode, 0);
    // The times differ from run to run, so the checks pick out only the fixed text around them.
    EXPECT_EQ(result.err.rfind("profile of " + source_ + " (", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(")\nstages: reading "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(" ms, putting in place "), std::string::npos);
    EXPECT_NE(result.err.find("       ms   matches   painted category  rule\n"), std::string::npos);
    // The source holds int once: 1 match and 3 characters painted. The comment rule finds nothing
    // and is still listed, with zeros.
    EXPECT_NE(result.err.find("         1         3 words  int\n"), std::string::npos);
    EXPECT_NE(result.err.find("         0         0 regularexpression  //.*$\n"),
              std::string::npos);
}

TEST_F(ProgramTest, DoubleDashEndsTheOptions) {
    const std::string odd = dir_.Write("--help", "int\n");
    // The environment is empty, so the words directory comes from --words-dir alone. After the
    // double dash a single dash still stands for standard output.
    const auto result = RunProgram({"--words-dir", dir_.Path("words"), "--", odd, "-", "CPP"}, {});
    EXPECT_EQ(result.exitCode, 0);
    // The word stands between two tags, so it was coloured as a word of the language and not
    // copied as plain text.
    EXPECT_NE(result.out.find(">int<"), std::string::npos);
}

}  // namespace
}  // namespace tintora
