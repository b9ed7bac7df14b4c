// The program's options and positional arguments.
#pragma once

#include <string>
#include <vector>

namespace tintora {

struct Options {
    bool help = false;
    bool version = false;
    bool listLanguages = false;
    bool page = false;
    std::string encoding;    // empty: from the environment or the default
    std::string wordsDir;    // empty: from the environment or the search order
    std::string output;      // -o: one source into this file ("-": standard output)
    std::string outputDir;   // -d: each source into DIR/<name>.html
    bool recursive = false;  // -r: the sources are directory trees, mirrored under -d
    std::string language;    // -l: this key for every file instead of finding the language
    int jobs = 0;            // -j: conversions side by side; 0 means one per CPU
    bool lineNumbers = false;
    int tabWidth = 0;  // 0 keeps tabs
    bool quiet = false;
    bool verbose = false;
    bool profile = false;  // what each rule of each conversion cost, to standard error
    bool check = false;    // check the words files named (or all) instead of converting
    std::string theme;     // empty: from the environment, or the words files' own colours
    bool listThemes = false;
    bool noConfig = false;  // ignore the config file
    std::string format;     // --format: html (empty), css, rtf or ansi
    std::string cssFile;    // --css-file: the theme's stylesheet is written there
    std::string colours;    // --colors: 256, or empty for 24-bit terminal colours
    std::string lines;      // --lines A:B
    int lineStart = 0;      // --line-start: the first written line's number; 0: its own
    std::string markLines;  // --mark-lines 3,5-8
    std::vector<std::string> positional;
};

struct ParsedOptions {
    Options options;
    std::string error;                  // a one-line usage error; empty when the arguments are fine
    std::vector<std::string> warnings;  // arguments that do not do what they seem to
    // Whether every option given is a setting a config file may give as a default.
    bool onlyDefaults = true;
};

// Long options start with "--" and take values as "--name VALUE" or "--name=VALUE"; short
// ones are a dash and a letter, with values as "-j 4" or "-j4". "--" ends the options; "-"
// alone is a positional argument.
// Options not given keep their value in defaults.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const Options& defaults = {});

}  // namespace tintora
