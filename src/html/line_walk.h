// The road of the line-based writers (CSS, RTF, terminal): the selected lines of a painted
// text, each as runs of one style, with tabs expanded as asked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "html/fragment_writer.h"
#include "platform/code_page.h"

namespace tintora {

// What a line-based writer does at each step; WalkLines calls it in order.
class LineFormat {
  public:
    virtual ~LineFormat() = default;
    // Before the first line; numberDigits: the digits of the largest number shown.
    virtual void Begin(size_t numberDigits) = 0;
    // Before each line: the number it shows and whether it is marked.
    virtual void Line(size_t number, bool marked) = 0;
    // A part of the line in one style; a tab only where tabs are kept.
    virtual void Run(std::wstring_view text, const TextStyle& style) = 0;
    // After the line's text (the line end itself is never a run).
    virtual void LineEnd() = 0;
    virtual void End() = 0;
};

// Walks the selected lines of text (framed as the fragment writer takes it). The format
// appends to out, which is handed to sink between lines whenever it holds a large piece, and
// at the end.
void WalkLines(const PaintedText& text, const FragmentOptions& options, LineFormat& format,
               std::string& out, const FragmentSink& sink);

// Source text in an output code page: ASCII as it is, the rest through the converter.
class NarrowText {
  public:
    explicit NarrowText(const std::string& codePage) : converter_(codePage) {}
    void Append(std::wstring_view text, std::string& out) {
        size_t i = 0;
        while (i < text.size()) {
            const size_t start = i;
            while (i < text.size() && IsAsciiUnit(text[i]))
                ++i;
            out.append(text.begin() + static_cast<std::ptrdiff_t>(start),
                       text.begin() + static_cast<std::ptrdiff_t>(i));
            const size_t other = i;
            while (i < text.size() && !IsAsciiUnit(text[i]))
                ++i;
            if (i > other)
                converter_.Encode(text.substr(other, i - other), out);
        }
    }

  private:
    static bool IsAsciiUnit(wchar_t unit) { return unit >= 0 && unit < 0x80; }
    CodePageConverter converter_;
};

// The red, green and blue of a 0x00BBGGRR colour.
inline uint32_t Red(uint32_t colour) {
    return colour & 0xFF;
}
inline uint32_t Green(uint32_t colour) {
    return (colour >> 8) & 0xFF;
}
inline uint32_t Blue(uint32_t colour) {
    return (colour >> 16) & 0xFF;
}

}  // namespace tintora
