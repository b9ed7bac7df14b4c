// Reads the rule elements of a words file into a RuleSet.
//
// A rule element is a tag line (<words>, <number>, <regularexpression>, <#if_0>) with style
// attributes, followed by content lines up to the next tag line. Faulty lines are skipped or
// given defaults, never reported: users write these files by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lang/rules.h"
#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora {

enum class RuleCategory { None, Words, Number, RegularExpression, IfZero };

struct WordsParseState {
    RuleCategory category = RuleCategory::None;
    TextStyle elementStyle;                 // set by the most recent tag line
    bool longLines = false;                 // the element opted into content lines of any length
    std::string codePage = AnsiCodePage();  // the lines' code page
};

// Longer content lines are ignored, unless their element's tag line says longlines="true".
inline constexpr size_t kMaxContentLineLength = 100;

// Appends the rules of a words file's text (text-mode line ends, in codePage).
void ParseWordsFile(std::string_view text, const std::string& codePage, RuleSet& rules);
// Reads the file at path in codePage ("auto": found from the file) and parses it; false when
// it cannot be opened.
bool LoadWordsFile(const std::string& path, RuleSet& rules,
                   const std::string& codePage = AnsiCodePage());

// Interprets one line (without its line end) of a words file.
void ParseWordsLine(WordsParseState& state, std::string_view line, RuleSet& rules);

// The value after key, searched from position; the value runs to the first double quote not
// preceded by a backslash and has at least one byte. Moves position past that quote. An empty
// result means the key is absent (or its value is unterminated; position stays).
std::string GetAttributeValue(std::string_view key, std::string_view line, size_t& position);

// Six hexadecimal digits RRGGBB to 0x00BBGGRR; any other length gives 0, a non-digit counts 0.
uint32_t ParseColour(std::string_view value);
// "#RRGGBB" exactly to 0x00BBGGRR; nullopt for anything else.
std::optional<uint32_t> ParseHtmlColour(std::string_view text);

}  // namespace tintora
