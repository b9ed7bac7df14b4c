// Literal escaping for reserved-word and preprocessor rules.
#include "lang/keyword_pattern.h"

#include <utility>

namespace tintora {
namespace {

// Searching the original text behind each occurrence is the same as searching the result
// behind each inserted replacement, and keeps the work linear.
template <typename String>
void ReplaceInPlace(String& text, const String& target, const String& replacement) {
    if (target.empty())
        return;
    size_t at = text.find(target);
    if (at == String::npos)
        return;
    String result;
    size_t copied = 0;
    for (; at != String::npos; at = text.find(target, copied)) {
        result.append(text, copied, at - copied).append(replacement);
        copied = at + target.size();
    }
    result.append(text, copied);
    text = std::move(result);
}

}  // namespace

std::wstring ReplaceAll(std::wstring text, const std::wstring& target,
                        const std::wstring& replacement) {
    ReplaceInPlace(text, target, replacement);
    return text;
}

void ReplaceAll(std::string& text, const std::string& target, const std::string& replacement) {
    ReplaceInPlace(text, target, replacement);
}

std::wstring EscapeKeyword(const std::wstring& text) {
    // Backslashes first, so the ones added for the other characters stay single.
    std::wstring escaped = ReplaceAll(text, L"\\", L"\\\\");
    for (const wchar_t special : std::wstring(L"()*[]{}")) {
        escaped =
            ReplaceAll(std::move(escaped), std::wstring(1, special), std::wstring{L'\\', special});
    }
    return escaped;
}

bool IsPlainKeyword(const std::wstring& text) {
    return !text.empty() && text.find_first_of(L".+?^$|") == std::wstring::npos;
}

}  // namespace tintora
