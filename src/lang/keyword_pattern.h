// Turns a literal reserved word into the regular-expression text that matches it.
#pragma once

#include <string>

namespace tintora {

// Replaces every occurrence of target from left to right; the search resumes behind the
// inserted text, so the replacement is never searched again. An empty target changes nothing.
std::wstring ReplaceAll(std::wstring text, const std::wstring& target,
                        const std::wstring& replacement);
void ReplaceAll(std::string& text, const std::string& target, const std::string& replacement);

// Puts a backslash before each backslash, parenthesis, asterisk, bracket and brace. Other
// pattern operators (. + ? ^ $ |) keep their meaning.
std::wstring EscapeKeyword(const std::wstring& text);

// Whether EscapeKeyword(text) matches text alone: text is not empty and holds none of the
// operators that EscapeKeyword leaves standing.
bool IsPlainKeyword(const std::wstring& text);

}  // namespace tintora
