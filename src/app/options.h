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
    std::string encoding;  // empty: from the environment or the default
    std::string wordsDir;  // empty: from the environment or the search order
    std::vector<std::string> positional;
};

struct ParsedOptions {
    Options options;
    std::string error;  // a one-line usage error; empty when the arguments are fine
};

// Options start with "--" (or are "-h"); "--" ends them; "-" alone is a positional argument.
// Values are given as "--name VALUE" or "--name=VALUE".
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

}  // namespace tintora
