// The road of the line-based writers (CSS, RTF, terminal): the selected lines of a painted
// text, each as runs of one style, with tabs expanded as asked.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "html/fragment_writer.h"
#include "platform/code_page.h"

namespace tintora {

// What a line-based writer does at each step; WalkLines calls it in order. A format appends
// to the buffer it was made with.
class LineFormat {
  public:
    virtual ~LineFormat() = default;
    // Before the first line.
    virtual void Begin() = 0;
    // Before each line: the number it shows and whether it is marked.
    virtual void Line(size_t number, bool marked) = 0;
    // A part of the line in one style, whose index in the paint's palette is styleIndex (so
    // that a format can keep what it writes for a style); a tab only where tabs are kept.
    virtual void Run(std::wstring_view text, const TextStyle& style, uint32_t styleIndex) = 0;
    // After the line's text (the line end itself is never a run).
    virtual void LineEnd() = 0;
    virtual void End() = 0;
};

// Makes a format that appends to out; numberDigits: the digits of the largest number shown.
using LineFormatMaker =
    std::function<std::unique_ptr<LineFormat>(size_t numberDigits, std::string& out)>;

// Walks the selected lines of text (framed as the fragment writer takes it) and hands what
// the formats write to sink in pieces, in order. A large text is written in parts of whole
// lines, two at once, each by a format of its own.
void WalkLines(const PaintedText& text, const FragmentOptions& options,
               const LineFormatMaker& makeFormat, const FragmentSink& sink);

// WalkLines with Format(text, options, numberDigits, out) as each part's format.
template <typename Format>
void WalkLinesAs(const PaintedText& text, const FragmentOptions& options,
                 const FragmentSink& sink) {
    WalkLines(
        text, options,
        [&](size_t digits, std::string& out) {
            return std::make_unique<Format>(text, options, digits, out);
        },
        sink);
}

// Appends ASCII units as bytes.
inline void AppendAscii(std::wstring_view ascii, std::string& out) {
    const size_t at = out.size();
    out.resize(at + ascii.size());
    char* bytes = out.data() + at;
    for (size_t i = 0; i < ascii.size(); ++i)
        bytes[i] = static_cast<char>(ascii[i]);
}

inline bool IsAsciiUnit(wchar_t unit) {
    return unit >= 0 && unit < 0x80;
}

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
            AppendAscii(text.substr(start, i - start), out);
            const size_t other = i;
            while (i < text.size() && !IsAsciiUnit(text[i]))
                ++i;
            if (i > other)
                converter_.Encode(text.substr(other, i - other), out);
        }
    }

  private:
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
