// Dispatching a conversion to its writer.
#include "html/output_writer.h"

#include <array>
#include <utility>

#include "html/ansi_writer.h"
#include "html/css_writer.h"
#include "html/rtf_writer.h"

namespace tintora {
namespace {

// Looks up a format by its name, gives the file suffix of a format, and sends a painted text to
// the writer that its options choose. StreamFragment is handed textWritten; for the three other
// formats StreamOutput runs it itself once the writer has returned.
constexpr std::array<std::pair<std::string_view, OutputFormat>, 4> kFormats{{
    {"html", OutputFormat::Html},
    {"css", OutputFormat::Css},
    {"rtf", OutputFormat::Rtf},
    {"ansi", OutputFormat::Ansi},
}};

}  // namespace

std::optional<OutputFormat> OutputFormatOfName(std::string_view name) {
    // The comparison is exact, so "RTF" gives nullopt.
    for (const auto& [formatName, format] : kFormats) {
        if (name == formatName)
            return format;
    }
    return std::nullopt;
}

std::string_view OutputSuffix(OutputFormat format) {
    switch (format) {
        case OutputFormat::Rtf:
            return ".rtf";
        case OutputFormat::Ansi:
            return ".ansi";
        case OutputFormat::Html:
        case OutputFormat::Css:
            break;
    }
    return ".html";
}

void StreamOutput(const PaintedText& text, const FragmentOptions& options, const FragmentSink& sink,
                  const std::function<void()>& textWritten) {
    // An empty source ends here, before textWritten could run.
    if (text.source.empty())
        return;
    switch (options.format) {
        case OutputFormat::Html:
            // Returns instead of breaking, as textWritten has been passed on and must not run
            // again below.
            StreamFragment(text, options, sink, textWritten);
            return;
        case OutputFormat::Css:
            StreamCss(text, options, sink);
            break;
        case OutputFormat::Rtf:
            StreamRtf(text, options, sink);
            break;
        case OutputFormat::Ansi:
            StreamAnsi(text, options, sink);
            break;
    }
    // The default argument is an empty function, and calling that would throw.
    if (textWritten)
        textWritten();
}

}  // namespace tintora
