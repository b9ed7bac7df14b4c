// Which lines of a source are written, how they are numbered and which are marked: the
// --lines, --line-start and --mark-lines choices, read from their text and checked against
// the source.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Lines first..last, counted from 1; last 0 runs to the end of the text.
struct LineRange {
    size_t first = 1;
    size_t last = 0;
    bool operator==(const LineRange&) const = default;
};

struct LineSelection {
    LineRange range;                     // the lines written
    size_t numberFrom = 0;               // the number the first written line shows; 0: its own
    std::vector<LineRange> marked = {};  // in order, apart from each other

    bool WholeText() const { return range == LineRange{} && numberFrom == 0; }
    bool Marks() const { return !marked.empty(); }
    // Whether line (counted from 1 in the whole text) is marked.
    bool IsMarked(size_t line) const;
};

// "A:B", "A:", ":B" or "A" (one line); the error text, or empty, in error.
LineRange ParseLineRange(std::string_view text, std::string& error);
// "3,5-8": single lines and ranges, each larger than the one before it.
std::vector<LineRange> ParseLineList(std::string_view text, std::string& error);

// A line ends at a line feed, or at a carriage return that no line feed follows (old Mac
// files). The text is wide, or narrow in a code page that keeps ASCII.
template <typename Char>
bool IsLineEnd(std::basic_string_view<Char> text, size_t at) {
    return text[at] == Char('\n') ||
           (text[at] == Char('\r') && (at + 1 == text.size() || text[at + 1] != Char('\n')));
}
// The lines of a text: its line ends, and one more for text after the last of them.
template <typename Char>
size_t CountLines(std::basic_string_view<Char> text) {
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i)
        lines += IsLineEnd(text, i);
    return lines + (!text.empty() && !IsLineEnd(text, text.size() - 1));
}
// Why the selection does not fit a text of lineCount lines, or empty when it does.
std::string SelectionError(const LineSelection& selection, size_t lineCount);

// The units [begin, end) of the selected lines in text, line ends included, and the real
// number of the first.
struct SelectedUnits {
    size_t begin = 0;
    size_t end = 0;
    size_t firstLine = 1;
    size_t lastLine = 0;  // 0: no line
};
SelectedUnits SelectUnits(std::wstring_view text, const LineRange& range);

}  // namespace tintora
