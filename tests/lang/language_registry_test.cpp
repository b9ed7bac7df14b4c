/*
 * Follows a words file from its first line to its use. Header lines are written to temporary files
 * and read back, whole folders are scanned into an ordered list of languages, and hand-made lists
 * are then searched by command, by index and by file name. The position in that list is what the
 * lookups return, so the order made by the scan also decides which language wins when several
 * claim the same file.
 */
#include "lang/language_registry.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::TempDir;

// Each call writes the text to a fresh x.txt, so an empty result means that this text alone did
// not pass as a header.
std::optional<WordsFileInfo> Header(const std::string& firstLines) {
    TempDir dir;
    return ReadWordsFileHeader(dir.Write("x.txt", firstLines));
}

TEST(WordsFileHeaderTest, ReadsNameCommandAndPriority) {
    // The name comes back byte for byte, including its bytes beyond ASCII, while the command is
    // turned into upper case, whatever case the file uses.
    const auto info = Header(
        "<WORDSFILE NAME=\"C\x8C\xBE\x8C\xEA\" COMMAND=\"cpp\" PRIORITY=\"10\">\r\n<words>\n");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "C\x8C\xBE\x8C\xEA");
    EXPECT_EQ(info->command, "CPP");
    EXPECT_EQ(info->priority, 10);

    const auto lower = Header("<wordsfile name=\"Visual Basic\" command=\"vb\" priority=\"5\">");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->name, "Visual Basic");
    EXPECT_EQ(lower->command, "VB");
    EXPECT_EQ(lower->priority, 5);
}

// The priority column counts only for registered lines; the 0 beside false is never compared.
// Attributes are found in the order NAME, COMMAND, PRIORITY, so a PRIORITY before COMMAND is not
// seen and 1000 remains. The unterminated name runs on to the next quote, which swallows COMMAND=
// and leaves no command to find.
TEST(WordsFileHeaderTest, AttributeOrderAndOddValues) {
    const struct {
        const char* name;
        const char* line;
        bool registered;
        int32_t priority;
    } cases[] = {
        {"no priority", "<WORDSFILE NAME=\"J\" COMMAND=\"JAVA\">", true, 1000},
        {"command before name is passed over", "<WORDSFILE COMMAND=\"X\" NAME=\"X\">", false, 0},
        {"priority before command stays 1000",
         "<WORDSFILE NAME=\"X\" PRIORITY=\"3\" COMMAND=\"X\">", true, 1000},
        {"negative priority", "<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"-5\">", true, -5},
        {"priority read like atoi", "<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\" 12ab\">", true,
         12},
        {"priority not a number", "<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"high\">", true,
         0},
        {"priority beyond 32 bits saturates",
         "<WORDSFILE NAME=\"X\" COMMAND=\"X\" PRIORITY=\"99999999999\">", true, INT32_MAX},
        {"unterminated name", "<WORDSFILE NAME=\"X COMMAND=\"X\">", false, 0},
        {"empty command", "<WORDSFILE NAME=\"X\" COMMAND=\"\">", false, 0},
        {"no tag", "NAME=\"X\" COMMAND=\"X\"", false, 0},
        {"tag without its blank", "<WORDSFILE>NAME=\"X\" COMMAND=\"X\"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = Header(c.line);
        ASSERT_EQ(info.has_value(), c.registered);
        if (info) {
            EXPECT_EQ(info->priority, c.priority);
        }
    }
}

TEST(WordsFileHeaderTest, OnlyTheFirstLineCounts) {
    EXPECT_FALSE(Header("\n<WORDSFILE NAME=\"X\" COMMAND=\"X\">"));
    EXPECT_FALSE(Header(""));
}

TEST(LanguageRegistryTest, ScansTxtFilesAndOrdersStablyByPriority) {
    TempDir dir;
    dir.Write("b.txt", "<WORDSFILE NAME=\"B\" COMMAND=\"B\" PRIORITY=\"10\">");
    dir.Write("a.txt", "<WORDSFILE NAME=\"A\" COMMAND=\"A\" PRIORITY=\"10\">");
    dir.Write("c.TXT", "<WORDSFILE NAME=\"C\" COMMAND=\"C\" PRIORITY=\"-5\">");
    dir.Write("d.txt", "not a words file");
    dir.Write("e.html", "<WORDSFILE NAME=\"E\" COMMAND=\"E\">");
    dir.Write("sub.txt/inner", "");  // a directory that matches is listed, then ignored

    const auto languages = LoadLanguageRegistry(dir.path());
    ASSERT_TRUE(languages);
    std::vector<std::string> names;
    for (const auto& info : *languages)
        names.push_back(info.name);
    // C leads with -5, and its suffix TXT shows that case doesn't matter. A and B share priority
    // 10, and A comes first although b.txt was written earlier.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ((*languages)[1].path, dir.path() + "/a.txt");
}

TEST(LanguageRegistryTest, MissingOrEmptyDirectories) {
    TempDir dir;
    EXPECT_FALSE(LoadLanguageRegistry(dir.path()));
    EXPECT_FALSE(LoadLanguageRegistry(dir.Path("missing")));
    dir.Write("x.txt", "no header");
    const auto none = LoadLanguageRegistry(dir.path());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(LanguageRegistryTest, FindsTheWordsDirectoryInOrder) {
    TempDir dir;
    dir.Write("bin/words/x.txt", "");
    dir.Write("share/tintora/words/x.txt", "");
    // This file only makes lib exist, as the path lib/../share can't be resolved without it.
    dir.Write("lib/x", "");
    // Both candidates exist for bin, so this shows that the folder beside the program wins over
    // the shared one.
    EXPECT_EQ(FindWordsDirectory("", dir.Path("bin")), dir.Path("bin/words"));
    EXPECT_EQ(FindWordsDirectory("", dir.Path("lib")), dir.Path("lib/../share/tintora/words"));
    EXPECT_EQ(FindWordsDirectory(dir.Path("share"), dir.Path("bin")), dir.Path("share"));
    // A folder asked for by name is final: if it is missing the result is empty, even though
    // bin/words would have been found.
    EXPECT_EQ(FindWordsDirectory(dir.Path("missing"), dir.Path("bin")), "");
}

// Position 0 also stands for "not found", so an unknown command can't be told from the first
// language. An index outside the list likewise gives the first path.
TEST(LanguageRegistryTest, LookupByKeyAndIndex) {
    const std::vector<WordsFileInfo> languages{{"C", "/w/c.txt", "CPP", 10, {}, {}},
                                               {"Java", "/w/j.txt", "JAVA", 1000, {}, {}}};
    EXPECT_EQ(FindLanguageByCommand(languages, "java"), 1u);
    EXPECT_EQ(FindLanguageByCommand(languages, "JaVa"), 1u);
    EXPECT_EQ(FindLanguageByCommand(languages, "JAVA "), 0u);
    EXPECT_EQ(FindLanguageByCommand(languages, "COBOL"), 0u);
    EXPECT_EQ(GetWordsFilePath(languages, 1), "/w/j.txt");
    EXPECT_EQ(GetWordsFilePath(languages, -1), "/w/c.txt");
    EXPECT_EQ(GetWordsFilePath(languages, 2), "/w/c.txt");
}

TEST(WordsFileHeaderTest, ExtensionsAndInterpretersFollowThePriority) {
    const auto info = Header(
        "<WORDSFILE NAME=\"Sh\" COMMAND=\"SHELL\" PRIORITY=\"9\" EXTENSIONS=\"sh  Bash\" "
        "INTERPRETERS=\"sh bash\">");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->priority, 9);
    // Two blanks in a row make no empty entry, and the case of each entry is kept.
    EXPECT_EQ(info->extensions, (std::vector<std::string>{"sh", "Bash"}));
    EXPECT_EQ(info->interpreters, (std::vector<std::string>{"sh", "bash"}));
    // Each is optional, and like the others they are read in this order only: INTERPRETERS
    // before EXTENSIONS is passed over.
    const auto onlyInterpreters =
        Header("<WORDSFILE NAME=\"P\" COMMAND=\"P\" INTERPRETERS=\"python\">");
    ASSERT_TRUE(onlyInterpreters);
    EXPECT_TRUE(onlyInterpreters->extensions.empty());
    EXPECT_EQ(onlyInterpreters->interpreters, std::vector<std::string>{"python"});
    const auto swapped =
        Header("<WORDSFILE NAME=\"P\" COMMAND=\"P\" INTERPRETERS=\"python\" EXTENSIONS=\"py\">");
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->extensions, std::vector<std::string>{"py"});
    EXPECT_TRUE(swapped->interpreters.empty());
}

TEST(LanguageRegistryTest, FindsTheLanguageOfAFile) {
    // The entries overlap on purpose: C and Shell both claim h, and Python's extension in competes
    // with Make's whole name Makefile.in.
    const std::vector<WordsFileInfo> languages{
        {"C", "c.txt", "CPP", 10, {"c", "h"}, {}},
        {"Python", "p.txt", "PYTHON", 20, {"py", "in"}, {"python"}},
        {"Make", "m.txt", "MAKE", 30, {"mk", "Makefile", "Makefile.in", "Makefile.*"}, {"make"}},
        {"Shell", "s.txt", "SHELL", 40, {"sh", "h"}, {"sh", "bash"}},
        {"Perl", "pl.txt", "PERL", 50, {"pl"}, {}},
    };
    // A whole name in any language is tried first, then extensions, then beginnings such as
    // Makefile.*, and last the #! line. So Makefile.in goes to Make at 2 although Python at 1
    // claims in, but Makefile.PL goes to Perl at 4, because its extension comes before Make's
    // beginning. A program name may end in a version: python3.11 counts as python, but shell is
    // not sh.
    const struct {
        const char* name;
        const char* file;
        const char* firstLine;
        std::optional<size_t> language;
    } cases[] = {
        {"extension", "a.py", "", 1},
        {"extension in another case", "A.PY", "", 1},
        {"the last dot counts", "x.tar.c", "", 0},
        {"a whole name", "makefile", "", 2},
        {"the earlier language wins", "x.h", "", 0},
        {"a whole name before an earlier language's extension", "Makefile.in", "", 2},
        {"the extension of another whole name", "config.h.in", "", 1},
        {"a name's beginning", "makefile.AM", "", 2},
        {"a name's beginning on any later part", "Makefile.win.bak", "", 2},
        {"an extension before a later language's beginning", "Makefile.PL", "", 4},
        {"a beginning needs more after its dot", "Makefile.", "", std::nullopt},
        {"a beginning is the name's beginning", "GNUMakefile.am", "", std::nullopt},
        {"a #! program", "run", "#!/bin/bash -e", 3},
        {"behind env", "run", "#!/usr/bin/env python", 1},
        {"behind env with options", "run", "#! /usr/bin/env -S python -u", 1},
        {"a version", "run", "#!/usr/bin/python3.11", 1},
        {"the name before the #! line", "a.py", "#!/bin/sh", 1},
        {"no dot, no #!", "README", "hello", std::nullopt},
        {"an unknown program", "run", "#!/usr/bin/perl", std::nullopt},
        {"not a version", "run", "#!/bin/shell", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLanguageForFile(languages, c.file, c.firstLine), c.language);
    }
}

TEST(LanguageRegistryTest, ToUpperAsciiLeavesDoubleByteCharactersAlone) {
    EXPECT_EQ(ToUpperAscii("cpp"), "CPP");
    EXPECT_EQ(ToUpperAscii("\x82\x61z"), "\x82\x61Z");  // 0x61 is a second byte here
    // The literal is split because a hex escape takes in all hex digits that follow, and a and b
    // are such digits.
    EXPECT_EQ(ToUpperAscii("\xB1"
                           "a"
                           "b"),
              "\xB1"
              "aB");  // a katakana byte takes the next byte along
}

}  // namespace
}  // namespace tintora
