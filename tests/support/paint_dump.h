// A readable dump of a painted source, for engine tests: runs of equal style are written as
// <c=RRGGBB b i k t=N>text</> (k: comment, t: tag pair), unpainted runs as plain text.
#pragma once

#include <string>
#include <string_view>

#include "engine/highlighter.h"

namespace tintora::testing {

// The user's text of the highlighter (without the added frame), run by run. Text is shown in
// UTF-8.
std::string PaintDump(const CHighlighter& highlighter);

// Loads words (the text of a words file) and paints source with it; returns the dump.
std::string PaintWith(std::string_view words, std::string_view source);

}  // namespace tintora::testing
