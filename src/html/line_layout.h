// Tab expansion and line numbers for the fragment writer, asked for by the command line and
// the window.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "html/fragment_writer.h"
#include "html/markup_output.h"

namespace tintora::markup {

// Expands tabs and numbers the lines while the text is written. Only used when asked for, so
// the plain road keeps copying whole runs.
class LineLayout {
  public:
    LineLayout(const FragmentOptions& options, std::wstring_view source, size_t end)
        : options_(options),
          width_(std::to_string(
                     1 + std::count(source.begin() + 1,
                                    source.begin() + static_cast<std::ptrdiff_t>(end - 1), L'\n'))
                     .size()) {}

    // Before the first unit of the text.
    void Start(NarrowOutput& out) {
        if (options_.lineNumbers)
            Number(out);
    }

    // Writes the units [from, to) of one run. At a line end that another line follows, the
    // open mark-up is closed around that line's number and opened again as the next unit's.
    void Write(NarrowOutput& out, MarkupWriter& markup, const PaintedText& text, size_t from,
               size_t to, size_t end) {
        const std::wstring_view source = text.source;
        for (size_t i = from; i < to;) {
            size_t stop = i;
            while (stop < to && source[stop] != L'\n' && source[stop] != L'\t')
                ++stop;
            out.Escaped(source.substr(i, stop - i));
            column_ += stop - i;
            if (stop == to)
                break;
            if (source[stop] == L'\t') {
                WriteTab(out);
            } else {
                out.Escaped(L"\n");
                column_ = 0;
                if (options_.lineNumbers && stop + 1 < end) {
                    markup.End();
                    Number(out);
                    markup.Begin(text.attrs[stop + 1]);
                }
            }
            i = stop + 1;
        }
    }

  private:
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
        const std::string number = std::to_string(++line_);
        std::string text = "<font color=\"#909090\">";
        for (size_t pad = number.size(); pad < width_; ++pad)
            text += "&nbsp;";
        out.Markup(text + number + "&nbsp;</font>");
    }

    const FragmentOptions& options_;
    const size_t width_;
    size_t line_ = 0;
    size_t column_ = 0;
};

}  // namespace tintora::markup
