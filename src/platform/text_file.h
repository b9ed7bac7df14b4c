// Whole-file reading and writing with the text-mode rules that sources and words files follow.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Applies text-mode reading to raw bytes: CR LF becomes LF and a 0x1A byte ends the text.
std::string ToTextMode(std::string raw);

// Reads a whole regular file in text mode; nullopt when it cannot be opened or read
// (missing, a directory, no permission).
std::optional<std::string> ReadTextFile(const std::string& path);

// Splits text at LF; the LF is not part of a line and the last line needs none.
std::vector<std::string_view> SplitLines(std::string_view text);

enum class WriteStatus { Ok, OpenFailed, WriteFailed };

// Creates or empties the file and writes the bytes as they are. When the write fails part
// way, a regular file is removed again, so no half-written file is left behind.
WriteStatus WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace tintora
