// The terminal form: the text with SGR colour sequences, for terminals and "less -R".
#pragma once

#include <cstdint>

#include "html/fragment_writer.h"

namespace tintora {

// Writes each line with 24-bit (or, with colours256, xterm 256-colour) foreground sequences,
// bold and italic; under a theme, or on a marked line, the background too (and tabs then
// become spaces, which a terminal paints). Every line ends with a reset, so a pager can show
// any part of it. Unpainted text without a theme keeps the terminal's own colour.
void StreamAnsi(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink);

// The xterm 256-colour palette entry nearest to a 0x00BBGGRR colour (the 6x6x6 cube or the
// grey ramp).
int NearestXtermColour(uint32_t colour);

}  // namespace tintora
