// Tab expansion and line numbers for the fragment writer, asked for by the command line and
// the window.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "html/fragment_writer.h"
#include "html/line_selection.h"
#include "html/markup_output.h"

namespace tintora::markup {

// Expands tabs and numbers the lines while the text is written. Only used when asked for, so
// the plain road keeps copying whole runs.
class LineLayout {
  public:
    // units: the written lines of the text between source's frame, whose last shown number
    // sets the width of the numbers.
    LineLayout(const FragmentOptions& options, std::wstring_view source, const SelectedUnits& units)
        : options_(options),
          line_(units.firstLine),
          shownOffset_(options.lines.numberFrom ? options.lines.numberFrom - units.firstLine : 0),
          width_(NumberColumns(options, source.substr(1 + units.begin, units.end - units.begin),
                               std::max(units.lastLine, units.firstLine) + shownOffset_)) {}

    // Before the first unit of the text.
    void Start(NarrowOutput& out) {
        if (options_.lineNumbers)
            Number(out);
        OpenMark(out);
    }

    // Writes the units [from, to) of one run. At a line end that another line follows, the
    // open mark-up is closed around that line's number and opened again as the next unit's.
    void Write(NarrowOutput& out, MarkupWriter& markup, const PaintedText& text, size_t from,
               size_t to, size_t end) {
        const std::wstring_view source = text.source;
        for (size_t i = from; i < to;) {
            size_t stop = i;
            while (stop < to && source[stop] != L'\n' && source[stop] != L'\t' &&
                   !IsLoneCarriageReturn(source, stop))
                ++stop;
            out.Escaped(source.substr(i, stop - i));
            column_ += stop - i;
            if (stop == to)
                break;
            if (source[stop] == L'\t') {
                WriteTab(out);
            } else {
                CloseMark(out);
                out.Escaped(source.substr(stop, 1));
                column_ = 0;
                ++line_;
                if (options_.lineNumbers && stop + 1 < end) {
                    markup.End();
                    Number(out);
                    markup.Begin(text.attrs[stop + 1]);
                }
                if (stop + 1 < end)
                    OpenMark(out);
            }
            i = stop + 1;
        }
    }

  private:
    // A CR that no LF follows ends a line of its own (old Mac files): browsers show it so.
    static bool IsLoneCarriageReturn(std::wstring_view source, size_t at) {
        return source[at] == L'\r' && (at + 1 == source.size() || source[at + 1] != L'\n');
    }

    void OpenMark(NarrowOutput& out) {
        marked_ = options_.lines.IsMarked(line_);
        if (marked_)
            out.Markup("<u>");
    }
    void CloseMark(NarrowOutput& out) {
        if (marked_)
            out.Markup("</u>");
        marked_ = false;
    }

    // The columns of a line's number and the space after it: wide enough for the last line's
    // number and, where tabs are kept, a whole tab stop of the browser (8, which 4 and 2
    // divide), so that a tab after the number ends where it would without one.
    static size_t NumberColumns(const FragmentOptions& options, std::wstring_view text,
                                size_t lastNumber) {
        const size_t columns = std::to_string(lastNumber).size() + 1;
        constexpr size_t kBrowserTabStop = 8;
        if (options.tabWidth > 0 || text.find(L'\t') == std::wstring_view::npos)
            return columns;
        return (columns + kBrowserTabStop - 1) / kBrowserTabStop * kBrowserTabStop;
    }

    void WriteTab(NarrowOutput& out) {
        if (options_.tabWidth <= 0) {
            out.Escaped(L"\t");
            ++column_;
            return;
        }
        const size_t width = static_cast<size_t>(options_.tabWidth);
        const size_t spaces = width - column_ % width;
        out.Escaped(std::wstring(spaces, L' '));
        column_ += spaces;
    }
    void Number(NarrowOutput& out) {
        const std::string number = std::to_string(line_ + shownOffset_);
        std::string text = "<font color=\"#" + ColourToHex(options_.lineNumberColour) + "\">";
        for (size_t pad = number.size() + 1; pad < width_; ++pad)
            text += "&nbsp;";
        out.Markup(text + number + "&nbsp;</font>");
    }

    const FragmentOptions& options_;
    size_t line_;               // the real number of the line being written
    const size_t shownOffset_;  // what --line-start adds to the real number
    const size_t width_;        // columns of a number and its space
    size_t column_ = 0;
    bool marked_ = false;
};

}  // namespace tintora::markup
