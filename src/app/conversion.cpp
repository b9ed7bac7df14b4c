// The conversion road: load, prepare, analyse, write.
#include "app/conversion.h"

#include <utility>

namespace tintora {

std::string ConvertText(const std::string& wordsPath, std::string_view sourceText,
                        const ConversionSettings& settings, const ProgressCallback& progress,
                        const MessageCallback& message) {
    CHighlighter highlighter;
    highlighter.progressCallback = progress;
    highlighter.messageCallback = message;
    highlighter.codePage = settings.codePage;
    highlighter.wordsCodePage = settings.wordsCodePage;
    highlighter.profile = settings.profile;
    highlighter.LoadWordsFile(wordsPath);
    highlighter.SetSource(sourceText);
    highlighter.Analyze();
    WriteHtml(highlighter, settings.fragment);
    return std::move(highlighter.html);
}

std::string ConvertText(const std::string& wordsPath, std::string_view sourceText,
                        const ProgressCallback& progress, const MessageCallback& message) {
    return ConvertText(wordsPath, sourceText, ConversionSettings{}, progress, message);
}

}  // namespace tintora
