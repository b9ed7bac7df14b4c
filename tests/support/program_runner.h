// Runs the built program as a separate process, for tests of the command line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tintora::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with arguments in a scrubbed environment (no DISPLAY, only the variables
// given), feeding input to its standard input.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::string& input = {});

}  // namespace tintora::testing
