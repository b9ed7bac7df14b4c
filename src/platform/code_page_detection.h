// The code page "auto": each file's code page found from its own bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace tintora {

inline constexpr char kAutoCodePage[] = "auto";

// A text read for conversion: its bytes in text mode and the code page they are in.
struct TextInput {
    std::string text;
    std::string codePage;
};

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or units past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text of a file's raw bytes. With codePage "auto": a UTF-8 byte-order mark means UTF-8,
// a UTF-16 mark UTF-16 (converted to UTF-8), other valid UTF-8 with a non-ASCII byte UTF-8,
// anything else CP932; the mark is not part of the text. Any other codePage is taken as it is,
// the bytes too. Text-mode reading applies after the conversion.
TextInput ToTextInput(std::string raw, const std::string& codePage);

// Reads a file (or, for "-", the stream) as ToTextInput takes it; nullopt when it cannot be read.
std::optional<TextInput> ReadTextInput(const std::string& path, const std::string& codePage,
                                       TextEnd end, std::istream& standardInput);

}  // namespace tintora
