// Reading and checking line ranges and lists.
#include "html/line_selection.h"

#include <algorithm>
#include <charconv>

#include "platform/translation.h"

namespace tintora {
namespace {

// A line number: a whole number from 1.
bool ParseLineNumber(std::string_view text, size_t& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Stopping short of the end refuses "12x"; empty text, signs, spaces and overflow already fail
    // in from_chars.
    return error == std::errc() && stop == end && number > 0;
}

// One range of a list, "A-B" or "A", or of --lines, "A:B", "A:", ":B" or "A".
bool ParseRange(std::string_view text, char separator, bool openEnds, LineRange& range,
                std::string& error) {
    const size_t cut = text.find(separator);
    const std::string_view from = text.substr(0, cut);
    // Without a separator both ends are the same text, so "7" becomes 7 to 7.
    const std::string_view to = cut == std::string_view::npos ? from : text.substr(cut + 1);
    const bool fromOk = (openEnds && from.empty() && cut != std::string_view::npos) ||
                        ParseLineNumber(from, range.first);
    // An open end leaves range.last at 0, which means the end of the text: "5:" passes for
    // --lines, but "5-" is refused in a list.
    const bool toOk = (openEnds && to.empty()) || ParseLineNumber(to, range.last);
    if (from.empty())
        range.first = 1;
    if (!fromOk || !toOk || (from.empty() && to.empty())) {
        error = TrFormat("'%1%' is not a line range", {std::string(text)});
        return false;
    }
    // A last of 0 is an open end, not a backwards range; "5:5" passes and "8:5" does not.
    if (range.last != 0 && range.last < range.first) {
        error = TrFormat("the line range '%1%' runs backwards", {std::string(text)});
        return false;
    }
    return true;
}

std::string Text(const LineRange& range) {
    return std::to_string(range.first) +
           (range.last == range.first ? "" : "-" + std::to_string(range.last));
}

}  // namespace

bool LineSelection::IsMarked(size_t line) const {
    const auto after = std::upper_bound(marked.begin(), marked.end(), line,
                                        [](size_t l, const LineRange& r) { return l < r.first; });
    return after != marked.begin() && line <= std::prev(after)->last;
}

LineRange ParseLineRange(std::string_view text, std::string& error) {
    LineRange range;
    // error is written only on failure, and the range returned then is the default, the whole
    // text; a caller has to look at error to tell the two apart.
    if (!ParseRange(text, ':', true, range, error))
        return {};
    return range;
}

std::vector<LineRange> ParseLineList(std::string_view text, std::string& error) {
    std::vector<LineRange> list;
    // The <= gives the empty entry after a trailing comma a round of its own, so "3," and an empty
    // list are refused.
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        LineRange range;
        if (!ParseRange(text.substr(start, comma - start), '-', false, range, error))
            return {};
        // "3,3" and "5-8,7" are refused, while neighbours such as "3,4" pass.
        if (!list.empty() && range.first <= list.back().last) {
            error = TrFormat("the line list '%1%' is not in order: %2% after %3%",
                             {std::string(text), Text(range), Text(list.back())});
            return {};
        }
        list.push_back(range);
        start = comma + 1;
    }
    return list;
}

std::string SelectionError(const LineSelection& selection, size_t lineCount) {
    const auto pastEnd = [&](size_t line, const char* what) {
        return std::string(what) +
               TrPluralFormat("line %1% is past the end (the text has %2% line)",
                              "line %1% is past the end (the text has %2% lines)", lineCount,
                              {std::to_string(line), std::to_string(lineCount)});
    };
    if (selection.range.first > lineCount)
        return pastEnd(selection.range.first, "--lines: ");
    if (selection.range.last > lineCount)
        return pastEnd(selection.range.last, "--lines: ");
    // The list is in order, so its last range holds the largest number and is the only one to
    // check.
    if (selection.Marks() && selection.marked.back().last > lineCount)
        return pastEnd(selection.marked.back().last, "--mark-lines: ");
    return {};
}

SelectedUnits SelectUnits(std::wstring_view text, const LineRange& range) {
    SelectedUnits units;
    size_t line = 1;
    size_t i = 0;
    // Stops just past the line end before the first wanted line, or at the end of the text if
    // there are too few lines.
    for (; i < text.size() && line < range.first; ++i)
        line += IsLineEnd(text, i);
    units.begin = i;
    units.firstLine = line;
    units.end = text.size();
    if (range.last != 0) {
        for (; i < text.size(); ++i) {
            if (IsLineEnd(text, i) && line++ == range.last) {
                units.end = i + 1;
                break;
            }
        }
    }
    units.lastLine = units.begin == units.end ? 0 : (range.last ? range.last : CountLines(text));
    return units;
}

}  // namespace tintora
