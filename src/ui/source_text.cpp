// Source files for the source box.
#include "ui/source_text.h"

#include "lang/keyword_pattern.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

// Loads a file in two steps, raw bytes first and then text in the requested encoding, and gives
// that text CR LF line ends. Both public loaders share the reading step and differ only in how
// they treat the line ends; a failed read passes through them as nullopt.
std::optional<TextInput> ReadSource(const std::string& path, const std::string& encoding) {
    std::optional<std::string> raw = ReadFileBytes(path, TextEnd::AtEndMark);
    if (!raw)
        return std::nullopt;
    return ToTextInput(std::move(*raw), encoding);
}

}  // namespace

std::optional<TextInput> LoadSourceText(const std::string& path, const std::string& encoding) {
    std::optional<TextInput> source = ReadSource(path, encoding);
    if (source)
        ReplaceAll(source->text, "\n", "\r\n");
    return source;
}

std::optional<TextInput> LoadCommandLineSourceText(const std::string& path,
                                                   const std::string& encoding) {
    std::optional<TextInput> source = ReadSource(path, encoding);
    if (!source)
        return std::nullopt;
    std::string lines;
    // Each line is a view, so the result grows in a separate string and replaces the text only
    // after the loop.
    for (const std::string_view line : SplitLines(source->text)) {
        lines.append(line);
        lines.append("\r\n");
    }
    source->text = std::move(lines);
    return source;
}

}  // namespace tintora
