// Case changes that skip the second byte of double-byte characters.
#include "platform/ascii.h"

#include <algorithm>

namespace tintora {
namespace {

template <char (*Change)(char)>
std::string ChangeCase(std::string_view text) {
    std::string changed(text);
    for (size_t i = 0; i < changed.size(); ++i) {
        if (IsAscii(changed[i])) {
            changed[i] = Change(changed[i]);
        } else {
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

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAsciiLetter(x) == LowerAsciiLetter(y); });
}

}  // namespace tintora
