// The conversion road: load, prepare, analyse, write.
#include "app/conversion.h"

#include <utility>

namespace tintora {

std::string ConvertText(const std::string& wordsPath, std::string sourceText,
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
    std::string().swap(sourceText);
    highlighter.Analyze();
    WriteHtml(highlighter, settings.fragment, true);
    return std::move(highlighter.html);
}

std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ProgressCallback& progress, const MessageCallback& message) {
    return ConvertText(wordsPath, std::move(sourceText), ConversionSettings{}, progress, message);
}

}  // namespace tintora
