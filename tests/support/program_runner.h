// Runs the built program as a separate process, for tests of the command line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tintora::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when a signal ended the program
    std::string out;
    std::string err;
};

// How the program's surroundings differ from the plain run.
struct RunOptions {
    std::string input = {};       // standard input
    std::string shellSetup = {};  // shell commands run first, e.g. "ulimit -f 1"
    std::string outputFile = {};  // standard output goes here (e.g. /dev/full) instead of out
    std::string program = {};     // another copy of the program to run instead of the built one
    std::string inputFile = {};   // standard input comes from this file instead of input
    // Run as root without root's capabilities, so that file permissions hold for it too.
    bool withoutCapabilities = false;
};

// Runs the program with arguments in a scrubbed environment (no DISPLAY, only the variables
// given and, unless they name a locale, the test's LC_ALL), feeding input to its standard
// input.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const RunOptions& options);
inline ProgramResult RunProgram(const std::vector<std::string>& arguments,
                                const std::map<std::string, std::string>& environment,
                                const std::string& input = {}) {
    return RunProgram(arguments, environment, RunOptions{.input = input});
}

}  // namespace tintora::testing
