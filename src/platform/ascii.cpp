// ASCII runs, and case changes that skip the second byte of double-byte characters.
#include "platform/ascii.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tintora {

size_t AsciiRunEnd(std::string_view bytes, size_t from) {
    constexpr uint64_t kHighBits = 0x8080808080808080;
    size_t i = from;
    // The bound keeps each load inside the view; with 11 ASCII bytes from 0, one word is tested
    // and the last three are left to the byte loop.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copied because bytes.data() + i need not be aligned for a uint64_t.
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (word & kHighBits)
            break;
    }
    // Finds the exact stop inside a word that failed the test, so the machine's byte order does
    // not matter.
    while (i < bytes.size() && IsAscii(bytes[i]))
        ++i;
    return i;
}

namespace {

template <char (*Change)(char)>
std::string ChangeCase(std::string_view text) {
    std::string changed(text);
    for (size_t i = 0; i < changed.size(); ++i) {
        if (IsAscii(changed[i])) {
            changed[i] = Change(changed[i]);
        } else {
            // In 0x83 0x41 the 0x41 is not taken for "A"; a lead byte at the very end just ends
            // the loop.
            ++i;  // the second byte of a double-byte character stays as it is
        }
    }
    return changed;
}

}  // namespace

std::string ToUpperAscii(std::string_view text) {
    return ChangeCase<UpperAsciiLetter>(text);
}

std::string LowerAscii(std::string_view text) {
    return ChangeCase<LowerAsciiLetter>(text);
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t start = text.find_first_not_of(kLineBlanks);
    if (start == std::string_view::npos)
        return {};
    // A non-blank exists here, so the last search cannot fail: " ab\r" gives 2 - 1 + 1 = 2 bytes.
    return text.substr(start, text.find_last_not_of(kLineBlanks) - start + 1);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different lengths unequal instead of reading past the
    // shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAsciiLetter(x) == LowerAsciiLetter(y); });
}

}  // namespace tintora
