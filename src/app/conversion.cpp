// The conversion road: load, prepare, analyse, write.
#include "app/conversion.h"

#include <utility>

#include "html/fragment_writer.h"

namespace tintora {

std::string ConvertText(const std::string& wordsPath, std::string_view sourceText,
                        const ProgressCallback& progress, const MessageCallback& message) {
    CHighlighter highlighter;
    highlighter.progressCallback = progress;
    highlighter.messageCallback = message;
    highlighter.LoadWordsFile(wordsPath);
    highlighter.SetSource(sourceText);
    highlighter.Analyze();
    WriteHtml(highlighter);
    return std::move(highlighter.html);
}

}  // namespace tintora
