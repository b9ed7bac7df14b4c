// The command line's failure messages: the file, what failed, and the system's reason.
#pragma once

#include <string>

namespace tintora {

// "Cannot open <path> (reason)."; "-" is standard input. No reason is added for error 0.
std::string CannotOpenMessage(const std::string& path, int error);
// "Cannot write to <path> (reason)."; "-" is standard output.
std::string CannotWriteMessage(const std::string& path, int error);

}  // namespace tintora
