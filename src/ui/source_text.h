// Reading a source file into the form of text the source box holds (CR LF line ends).
#pragma once

#include <optional>
#include <string>

#include "platform/code_page_detection.h"

namespace tintora {

// The file read in text mode, in encoding ("auto": found from the file), with every LF turned
// into CR LF; nothing is added after a last line without a line end. nullopt when the file
// cannot be read (missing, a folder, no right).
std::optional<TextInput> LoadSourceText(const std::string& path, const std::string& encoding);

// The same for the file named on the command line, except that every line, the last one
// included, ends in CR LF.
std::optional<TextInput> LoadCommandLineSourceText(const std::string& path,
                                                   const std::string& encoding);

}  // namespace tintora
