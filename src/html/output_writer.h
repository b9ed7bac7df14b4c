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

// Writes the highlighter's painted source in options.format into sink, freeing the source and
// its paint once they are no longer read, and reports the writer's progress.
void StreamOutput(CHighlighter& highlighter, const FragmentOptions& options,
                  const FragmentSink& sink);

}  // namespace tintora
