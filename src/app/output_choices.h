// The output form and the line choices of the command line, read into the writers' options.
#pragma once

#include <string>

#include "app/options.h"
#include "html/fragment_writer.h"
#include "lang/theme.h"

namespace tintora {

// The theme the CSS form uses when none is chosen: its classes need a stylesheet.
inline constexpr char kCssDefaultTheme[] = "tintora-light";

// Reads --format, --colors, --lines, --line-start and --mark-lines into fragment; returns the
// usage error, or empty. --css-file belongs to the CSS form only.
std::string ReadOutputChoices(const Options& options, FragmentOptions& fragment);

// The colours of a theme where the writers need them: line numbers, background, marked lines,
// text.
void TakeThemeColours(const Theme& theme, FragmentOptions& fragment);

}  // namespace tintora
