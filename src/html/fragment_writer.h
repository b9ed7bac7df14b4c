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

// Appends the fragment of the highlighter's painted source to its html, in the process code
// page, and reports the writer's progress. Mark-up changes only where the style changes, in the
// fixed order tag pair, bold, italic, colour (so it is not always nested); before the footer
// everything still open is closed. The frame added by SetSource is not written.
void WriteHtml(CHighlighter& highlighter);

}  // namespace tintora
