// The choice of writer for a conversion's output form.
#pragma once

#include <optional>
#include <string_view>

#include "html/fragment_writer.h"

namespace tintora {

// The form named on the command line ("html", "css", "rtf", "ansi"); nullopt for another.
std::optional<OutputFormat> OutputFormatOfName(std::string_view name);
// The suffix of an output file of the form in an output directory (".html", ".rtf", ".ansi").
std::string_view OutputSuffix(OutputFormat format);

// Writes a painted text in options.format into sink; nothing for a text without its frame.
// textWritten runs once the text is no longer read (see StreamFragment).
void StreamOutput(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink,
                  const std::function<void()>& textWritten = {});

}  // namespace tintora
