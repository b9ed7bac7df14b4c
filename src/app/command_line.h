// Command-line splitting and the completion of the two path arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Splits a raw command-line text: blanks separate arguments outside double quotes, a quote
// toggles quoting and is dropped unless the byte before it is a backslash (then both stay),
// and empty arguments vanish. The first two arguments are completed with CompletePath.
std::vector<std::string> SplitCommandLine(std::string_view commandLine,
                                          const std::string& currentDirectory);

// An argument without a directory separator becomes currentDirectory + "/" + argument.
std::string CompletePath(const std::string& argument, const std::string& currentDirectory);

}  // namespace tintora
