// Writes a painted source as one <pre> fragment with font, bold, italic and tag-pair mark-up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/paint_records.h"
#include "html/line_selection.h"
#include "lang/rules.h"

namespace tintora {

inline constexpr char kHomePageAddress[] = "https://tintora.example/";

// The HTML text of one unit: the space and & " < > are escaped, everything else is kept.
std::wstring EscapeHtmlChar(wchar_t unit);
// Six lower-case hexadecimal digits RRGGBB of a 0x00BBGGRR colour.
std::string ColourToHex(uint32_t colour);
// The same digits behind a "#", as CSS and the page's body attributes take them.
std::string HashColour(uint32_t colour);

// The forms a painted text can be written in.
enum class OutputFormat : uint8_t {
    Html,  // the <pre> fragment with <font>, <b> and <i>
    Css,   // <pre> with spans whose classes name the role (css_writer.h)
    Rtf,   // a whole RTF document (rtf_writer.h)
    Ansi,  // text with terminal colour sequences (ansi_writer.h)
};

// Additions to the fragment that the command line and the window may ask for.
struct FragmentOptions {
    // A grey, right-aligned number before each line, outside every painted run.
    bool lineNumbers = false;
    // Tabs expanded to spaces up to the next multiple of this column; 0 keeps tabs.
    int tabWidth = 0;
    uint32_t lineNumberColour = 0x909090;  // 0x00BBGGRR
    // When set, the fragment stands in a one-cell table of this background colour, which
    // travels with it into editors that drop style sheets.
    std::optional<uint32_t> background = std::nullopt;
    OutputFormat format = OutputFormat::Html;
    // The lines written, their numbers and the marked ones. The fragment underlines a marked
    // line (<u>, which editors that drop style sheets keep); the other formats give it
    // markedLineColour as its background.
    LineSelection lines = {};
    uint32_t markedLineColour = 0xCCFFFF;
    // The colour of unpainted text where a format must name one (RTF, a themed terminal).
    uint32_t textColour = 0;
    bool themed = false;      // the colours come from a theme, which the terminal shows too
    bool colours256 = false;  // terminal colours from xterm's 256 instead of 24-bit
};

// What the writer writes: the framed source (one space, the user's text, one line feed), a
// paint record per unit, the tag pairs the records refer to, and the code page to write in.
struct PaintedText {
    std::wstring_view source;
    const PaintRecords& attrs;
    const TagPairs& tagPairs;
    const std::string& codePage;
};

// Appends the fragment of a painted text to html; nothing for a text without its frame.
// Mark-up changes only where the style changes, in the fixed order tag pair, bold, italic,
// colour (so it is not always nested); before the footer everything still open is closed.
// The frame is not written.
// textWritten runs once nothing more is read from text, before the fragment's end is handed
// on: freeing the text there lowers the peak memory of a large conversion.
void WriteFragment(const PaintedText& text, const FragmentOptions& options, std::string& html,
                   const std::function<void()>& textWritten = {});

// Receives a fragment piece by piece, in order.
using FragmentSink = std::function<void(std::string_view piece)>;
// Writes the same fragment into sink in pieces, so that a large one is never held whole.
void StreamFragment(const PaintedText& text, const FragmentOptions& options,
                    const FragmentSink& sink, const std::function<void()>& textWritten = {});

}  // namespace tintora
