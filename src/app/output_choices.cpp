// Reading the output choices.
#include "app/output_choices.h"

#include "html/output_writer.h"
#include "platform/translation.h"

namespace tintora {

// Checks the output choices one after another, copying each into fragment, and returns at the
// first error with the earlier choices already stored. Start-up calls it once on a scratch
// fragment to report errors, then again for the conversion settings, where the result is ignored,
// so both calls must judge the same options alike.
std::string ReadOutputChoices(const Options& options, FragmentOptions& fragment) {
    if (!options.format.empty()) {
        const std::optional<OutputFormat> format = OutputFormatOfName(options.format);
        if (!format)
            return TrFormat("unknown format '%1%' (html, css, rtf or ansi)", {options.format});
        fragment.format = *format;
    }
    // This must follow the format step, because it tests the format just stored.
    if (!options.cssFile.empty() && fragment.format != OutputFormat::Css)
        return Tr("--css-file needs --format css");
    if (!options.colours.empty() && options.colours != "256")
        return TrFormat("--colors takes 256 (the default is 24-bit colour), not '%1%'",
                        {options.colours});
    fragment.colours256 = options.colours == "256";
    std::string error;
    if (!options.lines.empty()) {
        fragment.lines.range = ParseLineRange(options.lines, error);
        if (!error.empty())
            return "--lines: " + error;
    }
    // The option parser accepts only positive numbers, so the cast sees those or the default 0.
    fragment.lines.numberFrom = static_cast<size_t>(options.lineStart);
    if (!options.markLines.empty()) {
        fragment.lines.marked = ParseLineList(options.markLines, error);
        if (!error.empty())
            return "--mark-lines: " + error;
    }
    return {};
}

// Called only when a theme was chosen; themed tells the writers that these colours were filled in.
void TakeThemeColours(const Theme& theme, FragmentOptions& fragment) {
    fragment.lineNumberColour = theme.lineNumbers;
    fragment.background = theme.background;
    fragment.markedLineColour = theme.markedLine;
    fragment.textColour = theme.StyleOf(Role::Text).colour;
    fragment.themed = true;
}

}  // namespace tintora
