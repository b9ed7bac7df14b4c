// The fragment writer: the text run by run with its mark-up, in one piece or in parts.
#include "html/fragment_writer.h"

#include <algorithm>
#include <thread>

#include "html/line_layout.h"
#include "html/markup_output.h"
#include "html/ordered_parts.h"
#include "platform/code_page.h"
#include "platform/memory.h"

namespace tintora {

using markup::EscapedOrEmpty;
using markup::LineLayout;
using markup::MarkupWriter;
using markup::NarrowOutput;

std::wstring EscapeHtmlChar(wchar_t unit) {
    const std::string_view escaped = EscapedOrEmpty(unit);
    return escaped.empty() ? std::wstring(1, unit) : std::wstring(escaped.begin(), escaped.end());
}

std::string ColourToHex(uint32_t colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t byte = (colour >> shift) & 0xFF;
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::string HashColour(uint32_t colour) {
    return "#" + ColourToHex(colour);
}

namespace {

// Below this many units a second thread does not pay for itself.
constexpr size_t kUnitsWorthSplitting = size_t{1} << 20;
// A large text is written in parts of about this many units, a few hundred kilobytes of HTML
// each: the buffers of the parts in flight are fresh memory, each of whose pages costs a fault
// when it is first written, so the smaller they are the less a conversion pays and holds.
constexpr size_t kUnitsPerPart = size_t{1} << 16;
// A streamed fragment is handed on in pieces of about this size: large enough that each costs
// one write, small enough that the same memory serves again and again.
constexpr size_t kPieceBytes = size_t{1} << 20;

// Where a range is written: a buffer, handed to the sink whenever it holds a piece.
struct PieceOutput {
    std::string& buffer;
    const FragmentSink* sink = nullptr;

    void AfterRun() {
        if (sink && buffer.size() >= kPieceBytes) {
            (*sink)(buffer);
            buffer.clear();
        }
    }
};

// Writes the units [begin, end) of the source with their mark-up (unit 1 always, even when
// the text is empty). The mark-up state before any unit follows from the style of the unit
// before it, so ranges can be written apart; opens: the range starts the fragment though it
// starts after unit 1 (a range of lines).
void WriteRange(const PaintedText& text, size_t begin, size_t end, PieceOutput& output,
                LineLayout* layout = nullptr, bool opens = false) {
    const std::wstring_view source = text.source;
    const PaintRecords& attrs = text.attrs;
    NarrowOutput out(output.buffer, text.codePage);
    MarkupWriter markup(out, text.tagPairs);
    const bool resumed = begin > 1 && !opens;
    if (!resumed) {
        if (layout)
            layout->Start(out);
        markup.Begin(attrs[begin]);
        end = std::max<size_t>(end, 2);
    } else {
        markup.Resume(attrs[begin - 1]);
    }
    for (size_t i = begin; i < end;) {
        if ((i > begin || resumed) && attrs.IndexAt(i) != attrs.IndexAt(i - 1))
            markup.Change(attrs[i]);
        const size_t runEnd = attrs.RunEnd(i, end);
        if (layout) {
            layout->Write(out, markup, text, i, runEnd, end);
        } else {
            out.Escaped(source.substr(i, runEnd - i));
        }
        i = runEnd;
        output.AfterRun();
    }
}

// Closes the mark-up left open by the last written unit.
void CloseMarkup(const PaintedText& text, size_t last, std::string& html) {
    NarrowOutput out(html, text.codePage);
    MarkupWriter markup(out, text.tagPairs);
    markup.Resume(text.attrs[last]);
    markup.End();
}

// Writes the units [1, end) in parts, two at once, handing each on in order; false, with nothing
// written, when no second thread can be started.
bool WriteInParts(const PaintedText& text, size_t end,
                  const std::function<void(std::string&)>& handOn) {
    const size_t units = end - 1;
    const size_t parts = (units + kUnitsPerPart - 1) / kUnitsPerPart;
    const auto partBegin = [&](size_t part) { return 1 + units * part / parts; };
    return WriteInOrderedParts(
        parts,
        [&](size_t part, std::string& buffer) {
            ReserveLarge(buffer, (partBegin(part + 1) - partBegin(part)) * 8);
            PieceOutput whole{buffer};
            WriteRange(text, partBegin(part), partBegin(part + 1), whole);
        },
        handOn);
}

// Writes the fragment into html; with a sink, html is a working buffer that is handed on in
// pieces of about kPieceBytes as it fills, so the whole fragment is never held in one piece.
void WriteFragmentInto(const PaintedText& text, const FragmentOptions& options, std::string& html,
                       const FragmentSink* sink, const std::function<void()>& textWritten) {
    const size_t units = text.source.size();
    if (units == 0)
        return;
    // Reserved address space costs nothing until it is written, and saves copying a large
    // fragment while it grows. A streamed piece is handed on long before it fills its room: it
    // gets no huge pages, which would hold far more memory than it uses.
    if (sink)
        html.reserve(html.size() + kPieceBytes * 2);
    else
        ReserveLarge(html, html.size() + units * 8 + 256);
    if (options.background)
        html += "<table bgcolor=\"#" + ColourToHex(*options.background) +
                "\" cellpadding=\"8\" cellspacing=\"0\"><tr><td>";
    html += "<pre>";
    PieceOutput output{html, sink};
    // The user's text lies between the added space and line feed. A large text is written in
    // parts, two at once, where the code page lets text be cut anywhere.
    const size_t end = units - 1;
    const bool laidOut = options.lineNumbers || options.tabWidth > 0 ||
                         !options.lines.WholeText() || options.lines.Marks();
    const bool large = end - 1 >= kUnitsWorthSplitting && CodePageKeepsAscii(text.codePage) &&
                       std::thread::hardware_concurrency() > 1;
    const auto handOn = [&](std::string& part) {
        if (!sink) {
            html += part;
            return;
        }
        if (!html.empty()) {
            (*sink)(html);
            html.clear();
        }
        (*sink)(part);
    };
    size_t last = end - 1;  // the last unit written
    if (laidOut) {
        const SelectedUnits lines =
            SelectUnits(text.source.substr(1, end - 1), options.lines.range);
        LineLayout layout(options, text.source, lines);
        WriteRange(text, 1 + lines.begin, 1 + lines.end, output, &layout, true);
        last = lines.end;
    } else if (!large || !WriteInParts(text, end, handOn)) {
        WriteRange(text, 1, end, output);
    }
    // An empty text still writes its framing line feed, unit 1.
    CloseMarkup(text, std::max<size_t>(last, 1), html);
    html += std::string("<a href=\"") + kHomePageAddress + "\"><Powerd by Orin Vask></a></pre>";
    if (options.background)
        html += "</td></tr></table>";
    if (textWritten)
        textWritten();
    if (sink)
        (*sink)(html);
}

}  // namespace

void WriteFragment(const PaintedText& text, const FragmentOptions& options, std::string& html,
                   const std::function<void()>& textWritten) {
    WriteFragmentInto(text, options, html, nullptr, textWritten);
}

void StreamFragment(const PaintedText& text, const FragmentOptions& options,
                    const FragmentSink& sink, const std::function<void()>& textWritten) {
    std::string piece;
    WriteFragmentInto(text, options, piece, &sink, textWritten);
}

}  // namespace tintora
