// Finding the patterns that Boost.Regex's parser cannot finish reading.
#include "lang/pattern_hazard.h"

namespace tintora {
namespace {

constexpr bool IsQuantifierEnd(wchar_t c) {
    return c == L'*' || c == L'+' || c == L'?' || c == L'}';
}

constexpr bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v';
}

}  // namespace

std::optional<size_t> CommentAfterPossessiveRepeat(std::wstring_view pattern) {
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        if (c == L'\\') {
            ++i;  // the escaped character stands for itself or a class
            continue;
        }
        if (inClass) {
            inClass = c != L']';
            continue;
        }
        if (c == L'[') {
            // A ] right after [ or [^ is a member, not the end.
            inClass = true;
            if (i + 1 < pattern.size() && pattern[i + 1] == L'^')
                ++i;
            if (i + 1 < pattern.size() && pattern[i + 1] == L']')
                ++i;
            continue;
        }
        if (!IsQuantifierEnd(c) || i + 1 >= pattern.size() || pattern[i + 1] != L'+')
            continue;
        // The library skips blanks here in its extended mode, which (?x) can switch on.
        size_t next = i + 2;
        while (next < pattern.size() && IsSpace(pattern[next]))
            ++next;
        if (pattern.substr(next).starts_with(L"(?#"))
            return next;
    }
    return std::nullopt;
}

}  // namespace tintora
