// The words-file rule parser.
#include "lang/words_file_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "lang/keyword_pattern.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

// Turns the lines of a words file into rules appended to a RuleSet. ParseWordsLine sends a line
// starting with "<" to ParseTagLine, which sets the category and style in WordsParseState, and
// other lines to ParseContentLine, which files them under that category. The state carries over
// from line to line, so lines must come in file order and with the same RuleSet, whose last regex
// group takes the current element's expressions. LoadWordsFile puts file reading and code-page
// handling in front of this.
struct TagWord {
    std::string_view text;
    RuleCategory category;
};

// Searched in this order; the first found names the element.
constexpr std::array<TagWord, 4> kTagWords{{
    {"<words", RuleCategory::Words},
    {"<number", RuleCategory::Number},
    {"<regularexpression", RuleCategory::RegularExpression},
    {"<#if_0", RuleCategory::IfZero},
}};

// Lower-cases tag words and keys but leaves quoted values as written. Inside a value a quote
// after a backslash is part of the value, as GetAttributeValue reads it.
std::string FoldTagLine(std::string_view line) {
    std::string folded(line);
    bool inValue = false;
    for (size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] == '"' && !(inValue && i > 0 && folded[i - 1] == '\\'))
            inValue = !inValue;
        if (inValue)
            continue;
        if (IsAscii(folded[i])) {
            folded[i] = LowerAsciiLetter(folded[i]);
        } else {
            // Steps over the byte after a non-ASCII one as well: in a double-byte code page such
            // as Shift-JIS it can have the value of an ASCII letter, and lower-casing it would
            // change the character.
            ++i;
        }
    }
    return folded;
}

bool IsTrue(const std::string& value) {
    return LowerAscii(value) == "true";
}

std::wstring Widen(std::string_view text, const WordsParseState& state) {
    std::wstring wide;
    AppendToWide(text, wide, state.codePage);
    return wide;
}

// GetAttributeValue leaves the backslashes in, so they go here: class=\"k\" becomes class="k".
std::wstring Markup(const std::string& value, const WordsParseState& state) {
    return ReplaceAll(Widen(value, state), L"\\\"", L"\"");
}

void ParseTagLine(WordsParseState& state, std::string_view line, RuleSet& rules) {
    const std::string folded = FoldTagLine(line);
    // Every tag line starts from a plain style, so nothing leaks from one element into the next,
    // and long lines must be allowed anew for each.
    state.elementStyle = TextStyle{};
    state.longLines = false;
    // Done before the search below, so an element opened on the same line after a closing tag
    // still takes effect.
    if (line.size() > 1 && line[1] == '/')
        state.category = RuleCategory::None;

    size_t position = 0;
    for (const TagWord& tag : kTagWords) {
        if (folded.find(tag.text) == std::string::npos)
            continue;
        state.category = tag.category;
        position = tag.text.size();
        // Each element gets its own group, even if no expression follows. ParseContentLine appends
        // to the last group and relies on this one existing.
        if (tag.category == RuleCategory::RegularExpression)
            rules.regexGroups.emplace_back();
        break;
    }

    // Each found value moves the position on, so the keys must appear in this order.
    std::wstring startMarkup, endMarkup;
    TextStyle& style = state.elementStyle;
    // Each pass takes the first key of the chain that occurs after position, then starts again
    // from the top. In bold="true" color="#FF0000" the colour is found first, position moves past
    // it, and bold is never seen.
    for (;;) {
        if (std::string v = GetAttributeValue("color=\"#", folded, position); !v.empty()) {
            style.colour = ParseColour(v);
        } else if (v = GetAttributeValue("bold=\"", folded, position); !v.empty()) {
            if (IsTrue(v))
                style.bold = 1;
        } else if (v = GetAttributeValue("italic=\"", folded, position); !v.empty()) {
            if (IsTrue(v))
                style.italic = 1;
        } else if (v = GetAttributeValue("iscomment=\"", folded, position); !v.empty()) {
            if (IsTrue(v))
                style.isComment = 1;
        } else if (v = GetAttributeValue("starttag=\"", folded, position); !v.empty()) {
            startMarkup = Markup(v, state);
        } else if (v = GetAttributeValue("endtag=\"", folded, position); !v.empty()) {
            endMarkup = Markup(v, state);
        } else if (v = GetAttributeValue("role=\"", folded, position); !v.empty()) {
            // An unknown role name counts as None, so the rule keeps its own colours under a
            // theme.
            state.elementStyle.role = RoleOfName(LowerAscii(v)).value_or(Role::None);
        } else if (v = GetAttributeValue("longlines=\"", folded, position); !v.empty()) {
            state.longLines = IsTrue(v);
        } else {
            break;
        }
    }

    // A pair needs both halves; one alone is dropped. Numbers start at 1 because 0 means no pair,
    // so with two pairs stored the next is 3.
    if (!startMarkup.empty() && !endMarkup.empty()) {
        style.tagPairId = static_cast<int32_t>(rules.tagPairs.size()) + 1;
        rules.tagPairs[style.tagPairId] = {startMarkup, endMarkup};
    }
}

void ParseContentLine(const WordsParseState& state, std::string_view line, RuleSet& rules) {
    const TextStyle& style = state.elementStyle;
    switch (state.category) {
        case RuleCategory::None:
            break;
        case RuleCategory::Words: {
            std::wstring word = Widen(line, state);
            std::wstring pattern = EscapeKeyword(word);
            // The word is moved only here, after EscapeKeyword and IsPlainKeyword have read it.
            rules.wordRules.push_back(
                {std::move(pattern), style,
                 IsPlainKeyword(word) ? std::optional(std::move(word)) : std::nullopt});
            break;
        }
        case RuleCategory::Number:
            // Number and regular-expression lines are patterns already and go in unescaped, unlike
            // reserved words and the #if 0 lines.
            rules.numberRules.push_back({Widen(line, state), style});
            break;
        case RuleCategory::RegularExpression:
            rules.regexGroups.back().push_back({Widen(line, state), style});
            break;
        case RuleCategory::IfZero:
            rules.ifZeroRules.push_back({EscapeKeyword(Widen(line, state)), style});
            break;
    }
}

}  // namespace

void ParseWordsFile(std::string_view text, const std::string& codePage, RuleSet& rules) {
    WordsParseState state;
    state.codePage = codePage;
    for (std::string_view line : SplitLines(text))
        ParseWordsLine(state, line, rules);
}

bool LoadWordsFile(const std::string& path, RuleSet& rules, const std::string& codePage) {
    std::optional<std::string> raw = ReadFileBytes(path, TextEnd::AtEndMark);
    if (!raw)
        return false;
    // The parser gets the code page that ToTextInput reports, which goes with the converted text,
    // rather than the one passed in.
    const TextInput input = ToTextInput(std::move(*raw), codePage);
    ParseWordsFile(input.text, input.codePage, rules);
    return true;
}

void ParseWordsLine(WordsParseState& state, std::string_view line, RuleSet& rules) {
    if (line.empty())
        return;
    if (line[0] == '<') {
        // Only the very first character decides, so a content line cannot begin with "<". Content
        // over the limit, counted in bytes before widening, is skipped silently unless the element
        // set longlines.
        ParseTagLine(state, line, rules);
    } else if (state.longLines || line.size() <= kMaxContentLineLength) {
        ParseContentLine(state, line, rules);
    }
}

// An empty result means that the key or its closing quote was not found; position is then
// unchanged, so the caller can try another key from the same place.
std::string GetAttributeValue(std::string_view key, std::string_view line, size_t& position) {
    const size_t at = line.find(key, position);
    if (at == std::string_view::npos)
        return {};
    const size_t valueStart = at + key.size();
    size_t quote = valueStart;
    do {
        // A quote after a backslash belongs to the value, so the search goes on to the next one.
        quote = line.find('"', quote + 1);
    } while (quote != std::string_view::npos && line[quote - 1] == '\\');
    if (quote == std::string_view::npos)
        return {};
    position = quote + 1;
    return std::string(line.substr(valueStart, quote - valueStart));
}

// Stricter than ParseColour, which turns bad input into a number: here the caller learns of it and
// can complain.
std::optional<uint32_t> ParseHtmlColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return ParseColour(text.substr(1));
}

uint32_t ParseColour(std::string_view value) {
    constexpr uint32_t kDefaultColour = 0;
    // A wrong length gives black, and a character that is no hex digit counts as 0.
    if (value.size() != 6)
        return kDefaultColour;
    auto digit = [&](size_t i) -> uint32_t {
        const char c = value[i];
        if (c >= '0' && c <= '9')
            return static_cast<uint32_t>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<uint32_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<uint32_t>(c - 'A' + 10);
        return 0;
    };
    auto byte = [&](size_t i) { return 16 * digit(i) + digit(i + 1); };
    // Red comes first in the text but goes in the low byte: "FF8000" gives 0xFF, 0x80 and 0x00,
    // hence 0x000080FF.
    return byte(0) | byte(2) << 8 | byte(4) << 16;
}

}  // namespace tintora
