// Command-line splitting and the completion of the two path arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Splits a raw command-line text: blanks separate arguments outside double quotes, a quote
// toggles quoting and is dropped unless the byte before it is a backslash (then both stay),
// and empty arguments vanish. The first two arguments are completed.
std::vector<std::string> SplitCommandLine(std::string_view commandLine,
                                          const std::string& currentDirectory);

// The arguments with the first two (source and output) completed by CompletePath, except "-",
// which stands for a standard stream.
std::vector<std::string> CompletePathArguments(std::vector<std::string> arguments,
                                               const std::string& currentDirectory);

}  // namespace tintora
