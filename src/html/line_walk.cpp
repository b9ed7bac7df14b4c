// Walking the selected lines run by run.
#include "html/line_walk.h"

#include <algorithm>

namespace tintora {
namespace {

// Handed on in pieces of about this size, as the fragment writer does.
constexpr size_t kPieceBytes = size_t{1} << 20;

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

}  // namespace

void WalkLines(const PaintedText& text, const FragmentOptions& options, LineFormat& format,
               std::string& out, const FragmentSink& sink) {
    // The user's text lies between the added space and line feed; attrs are one ahead of it.
    const std::wstring_view user = text.source.substr(1, text.source.size() - 2);
    const SelectedUnits units = SelectUnits(user, options.lines.range);
    const size_t offset = options.lines.numberFrom ? options.lines.numberFrom - units.firstLine : 0;
    format.Begin(std::to_string(std::max(units.lastLine, units.firstLine) + offset).size());
    std::wstring expanded;
    size_t line = units.firstLine;
    for (size_t i = units.begin; i < units.end; ++line) {
        format.Line(line + offset, options.lines.IsMarked(line));
        size_t lineEnd = i;
        while (lineEnd < units.end && !IsLineEnd(user, lineEnd))
            ++lineEnd;
        size_t column = 0;
        while (i < lineEnd) {
            const size_t runEnd = text.attrs.RunEnd(i + 1, lineEnd + 1) - 1;
            std::wstring_view run = user.substr(i, runEnd - i);
            if (options.tabWidth > 0)
                run = ExpandTabs(run, static_cast<size_t>(options.tabWidth), column, expanded);
            format.Run(run, text.attrs[i + 1]);
            i = runEnd;
        }
        format.LineEnd();
        i = lineEnd + 1;
        if (out.size() >= kPieceBytes) {
            sink(out);
            out.clear();
        }
    }
    format.End();
    sink(out);
}

}  // namespace tintora
