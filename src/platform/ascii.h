// ASCII tests and case changes: the one home for them, so that no locale decides them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintora {

constexpr bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}
constexpr bool IsAscii(wchar_t unit) {
    return unit >= 0 && unit < 0x80;
}

// The end of the run of ASCII bytes that starts at from, found eight bytes at a time: a source
// is mostly ASCII.
size_t AsciiRunEnd(std::string_view bytes, size_t from);

constexpr char LowerAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
constexpr char UpperAsciiLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Upper- or lower-cases the ASCII letters of narrow text in a double-byte code page: a byte of
// 0x80 or more is copied together with the byte after it, which may look like a letter.
std::string ToUpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// Whether two texts are equal when ASCII letters are compared without case (byte by byte).
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Spaces, tabs and a CR left by a CR LF line end.
inline constexpr std::string_view kLineBlanks = " \t\r";
// The text without the line blanks at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tintora
