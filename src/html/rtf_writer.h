// The RTF form: a whole document for word processors, presentation programs and mail.
#pragma once

#include "html/fragment_writer.h"

namespace tintora {

// Writes an RTF document: a colour table of every colour painted (and of the text, the line
// numbers, the background and the marked lines), one monospace font, one paragraph per line
// shaded with the background (or, when marked, the marked-line colour), bold and italic, the
// line numbers when asked. Every character is kept: \ { } escaped, tabs as \tab, anything
// beyond ASCII as \uN? (UTF-16 units), bytes the code page could not read as \'hh.
void StreamRtf(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink);

}  // namespace tintora
