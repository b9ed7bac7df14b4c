// Writes a painted source as one <pre> fragment with font, bold, italic and tag-pair mark-up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/highlighter.h"

namespace tintora {

inline constexpr char kHomePageAddress[] = "https://tintora.example/";

// The HTML text of one unit: the space and & " < > are escaped, everything else is kept.
std::wstring EscapeHtmlChar(wchar_t unit);
// Six lower-case hexadecimal digits RRGGBB of a 0x00BBGGRR colour.
std::string ColourToHex(uint32_t colour);

// Additions to the fragment that the command line and the window may ask for.
struct FragmentOptions {
    // A grey, right-aligned number before each line, outside every painted run.
    bool lineNumbers = false;
    // Tabs expanded to spaces up to the next multiple of this column; 0 keeps tabs.
    int tabWidth = 0;
};

// Appends the fragment of the highlighter's painted source to its html, in its code page, and
// reports the writer's progress. Mark-up changes only where the style changes, in the
// fixed order tag pair, bold, italic, colour (so it is not always nested); before the footer
// everything still open is closed. The frame added by SetSource is not written.
void WriteHtml(CHighlighter& highlighter, const FragmentOptions& options = {});

}  // namespace tintora
