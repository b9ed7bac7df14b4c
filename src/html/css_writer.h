// The CSS form: a <pre> whose runs are spans with classes named by role, each line a span
// with an anchor, and the stylesheet of a theme that gives the classes their look.
#pragma once

#include <string>

#include "html/fragment_writer.h"
#include "lang/theme.h"

namespace tintora {

// Writes <pre class="tintora">, one <span class="line" id="L<number>"> per line ("line
// marked" for a marked one), the line's number in <span class="ln">, and each run in a
// <span> whose class is its role. Unpainted text has no span; a run of no role carries its
// own colours inline.
void StreamCss(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink);

// The stylesheet of theme's classes; with a counterpart, that theme's under the other
// prefers-color-scheme.
std::string CssStylesheet(const Theme& theme, const Theme* counterpart = nullptr);

// The page around a CSS fragment, with the stylesheet in its head.
std::string CssPageHeader(const std::string& codePage, const std::string& stylesheet);
inline constexpr char kCssPageEnd[] = "\n</body>\n</html>\n";

}  // namespace tintora
