// A small set of characters with a constant-time test, for the delimiter sets.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ascii.h"

namespace tintora {

// ASCII characters are kept as bits in two 64-bit words, so testing one takes a single lookup; the
// few others are compared one by one.
class CharSet {
  public:
    constexpr explicit CharSet(std::wstring_view chars) {
        for (const wchar_t c : chars) {
            if (IsAscii(c)) {
                // '+' is 43, so it sets bit 43 of word 0; '|' is 124 and sets bit 60 of word 1.
                ascii_[static_cast<size_t>(c) / 64] |= uint64_t{1} << (static_cast<size_t>(c) % 64);
            } else if (otherCount_ < others_.size()) {
                others_[otherCount_++] = c;
            }
        }
    }

    constexpr bool Contains(wchar_t c) const {
        if (IsAscii(c))
            return (ascii_[static_cast<size_t>(c) / 64] >> (static_cast<size_t>(c) % 64)) & 1;
        for (size_t i = 0; i < otherCount_; ++i) {
            if (others_[i] == c)
                return true;
        }
        return false;
    }

  private:
    std::array<uint64_t, 2> ascii_{};
    // Room for four characters outside ASCII; the sets below use at most one, U+3000.
    std::array<wchar_t, 4> others_{};
    size_t otherCount_ = 0;
};

// The characters that may stand around an accepted reserved word, number or directive.
inline constexpr std::wstring_view kWordDelimiterChars = L"\r\n\t *+-/%:;.,<>[]()|&!{}\\\"'\u3000";
// Leaves out % . , and both quotes, so the 5 in 1.5 does not stand after a delimiter.
inline constexpr std::wstring_view kNumberDelimiterChars = L"\r\n\t *+-/:;<>[]()|&!{}\\\u3000";
inline constexpr std::wstring_view kDirectiveDelimiterChars = L"\r\n\t ";
inline constexpr CharSet kWordDelimiters{kWordDelimiterChars};
inline constexpr CharSet kNumberDelimiters{kNumberDelimiterChars};
inline constexpr CharSet kDirectiveDelimiters{kDirectiveDelimiterChars};

}  // namespace tintora
