// Walking the selected lines run by run.
#include "html/line_walk.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "html/ordered_parts.h"
#include "platform/memory.h"

namespace tintora {
namespace {

// Handed on in pieces of about this size, as the fragment writer does.
constexpr size_t kPieceBytes = size_t{1} << 20;
// Below this many units a second thread does not pay for itself; above, parts of about
// kUnitsPerPart are written two at once.
constexpr size_t kUnitsWorthSplitting = size_t{1} << 20;
// As small as the fragment writer's, for the same reason.
constexpr size_t kUnitsPerPart = size_t{1} << 16;

// Spaces for each tab of run up to the next multiple of width; column is where run starts and
// moves to where it ends.
std::wstring_view ExpandTabs(std::wstring_view run, size_t width, size_t& column,
                             std::wstring& expanded) {
    if (run.find(L'\t') == std::wstring_view::npos) {
        column += run.size();
        return run;
    }
    expanded.clear();
    for (const wchar_t unit : run) {
        if (unit == L'\t') {
            const size_t spaces = width - column % width;
            expanded.append(spaces, L' ');
            column += spaces;
        } else {
            expanded += unit;
            ++column;
        }
    }
    return expanded;
}

// The lines [begin, end) of the user's text, the first of them numbered line, into format;
// with a sink, out is handed on whenever it holds a large piece.
void WriteLines(const PaintedText& text, const FragmentOptions& options, size_t begin, size_t end,
                size_t line, size_t offset, LineFormat& format, std::string& out,
                const FragmentSink* sink) {
    const std::wstring_view user = text.source.substr(1, text.source.size() - 2);
    std::wstring expanded;
    for (size_t i = begin; i < end; ++line) {
        format.Line(line + offset, options.lines.IsMarked(line));
        size_t lineEnd = i;
        while (lineEnd < end && !IsLineEnd(user, lineEnd))
            ++lineEnd;
        size_t column = 0;
        while (i < lineEnd) {
            const size_t runEnd = text.attrs.RunEnd(i + 1, lineEnd + 1) - 1;
            std::wstring_view run = user.substr(i, runEnd - i);
            if (options.tabWidth > 0)
                run = ExpandTabs(run, static_cast<size_t>(options.tabWidth), column, expanded);
            const uint32_t index = text.attrs.IndexAt(i + 1);
            format.Run(run, text.attrs.Style(index), index);
            i = runEnd;
        }
        format.LineEnd();
        i = lineEnd + 1;
        if (sink && out.size() >= kPieceBytes) {
            (*sink)(out);
            out.clear();
        }
    }
}

// Where the parts of a large selection start: at line starts about kUnitsPerPart apart, with
// the number of each part's first line; the last entry is the selection's end.
struct PartStarts {
    std::vector<size_t> units;
    std::vector<size_t> lines;
};
PartStarts SplitIntoParts(std::wstring_view user, const SelectedUnits& selected) {
    PartStarts starts{{selected.begin}, {selected.firstLine}};
    size_t line = selected.firstLine;
    for (size_t i = selected.begin; i < selected.end;) {
        const size_t target = std::min(selected.end, i + kUnitsPerPart);
        for (; i < target; ++i)
            line += IsLineEnd(user, i);
        while (i < selected.end && !IsLineEnd(user, i - 1))
            line += IsLineEnd(user, i++);
        starts.units.push_back(i);
        starts.lines.push_back(line);
    }
    return starts;
}

}  // namespace

void WalkLines(const PaintedText& text, const FragmentOptions& options,
               const LineFormatMaker& makeFormat, const FragmentSink& sink) {
    // The user's text lies between the added space and line feed; attrs are one ahead of it.
    const std::wstring_view user = text.source.substr(1, text.source.size() - 2);
    const SelectedUnits selected = SelectUnits(user, options.lines.range);
    const size_t offset =
        options.lines.numberFrom ? options.lines.numberFrom - selected.firstLine : 0;
    const size_t digits =
        std::to_string(std::max(selected.lastLine, selected.firstLine) + offset).size();
    std::string out;
    out.reserve(kPieceBytes * 2);  // handed on long before it is full: no huge pages
    const std::unique_ptr<LineFormat> format = makeFormat(digits, out);
    format->Begin();
    bool written = false;
    if (selected.end - selected.begin >= kUnitsWorthSplitting &&
        std::thread::hardware_concurrency() > 1) {
        sink(out);
        out.clear();
        const PartStarts starts = SplitIntoParts(user, selected);
        written = WriteInOrderedParts(
            starts.units.size() - 1,
            [&](size_t part, std::string& buffer) {
                // Reserved address space costs nothing until it is written, and saves copying
                // a part while it grows.
                ReserveLarge(buffer, (starts.units[part + 1] - starts.units[part]) * 8);
                const std::unique_ptr<LineFormat> partFormat = makeFormat(digits, buffer);
                WriteLines(text, options, starts.units[part], starts.units[part + 1],
                           starts.lines[part], offset, *partFormat, buffer, nullptr);
            },
            [&](std::string& part) { sink(part); });
    }
    if (!written)
        WriteLines(text, options, selected.begin, selected.end, selected.firstLine, offset, *format,
                   out, &sink);
    format->End();
    sink(out);
}

}  // namespace tintora
