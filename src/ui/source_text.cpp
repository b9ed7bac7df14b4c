// Source files for the source box.
#include "ui/source_text.h"

#include "lang/keyword_pattern.h"
#include "platform/text_file.h"

namespace tintora {

std::optional<std::string> LoadSourceText(const std::string& path) {
    std::optional<std::string> text = ReadTextFile(path);
    if (text)
        ReplaceAll(*text, "\n", "\r\n");
    return text;
}

std::optional<std::string> LoadCommandLineSourceText(const std::string& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    std::string lines;
    for (const std::string_view line : SplitLines(*text)) {
        lines.append(line);
        lines.append("\r\n");
    }
    return lines;
}

}  // namespace tintora
