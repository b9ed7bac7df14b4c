// The conversion road: load, prepare, analyse, write.
#include "app/conversion.h"

#include <utility>

#include "html/output_writer.h"
#include "html/rtf_writer.h"
#include "platform/memory.h"

namespace tintora {

std::shared_ptr<const CompiledLanguage> LanguageFor(const std::string& wordsPath,
                                                    const ConversionSettings& settings) {
    return settings.languages
               ? settings.languages->Get(wordsPath, settings.wordsCodePage, settings.theme)
               : CompileWordsFile(wordsPath, settings.wordsCodePage, settings.theme);
}

void ConvertWithLanguage(std::shared_ptr<const CompiledLanguage> language,
                         const std::string& wordsPath, std::string sourceText,
                         const ConversionSettings& settings, const FragmentSink& sink,
                         const ProgressCallback& progress, const MessageCallback& message) {
    CHighlighter highlighter;
    highlighter.progressCallback = progress;
    highlighter.messageCallback = message;
    highlighter.codePage = settings.codePage;
    highlighter.wordsCodePage = settings.wordsCodePage;
    highlighter.profile = settings.profile;
    highlighter.UseLanguage(std::move(language), wordsPath);
    if (settings.theme)
        highlighter.defaultColour = settings.theme->StyleOf(Role::Text).colour;
    StageTimer timer(settings.stages);
    highlighter.SetSource(sourceText);
    std::string().swap(sourceText);
    timer.Finished(&StageTimes::widening);
    highlighter.Analyze();
    timer.Finished(&StageTimes::rules);
    if (settings.rtf && !highlighter.source.empty()) {
        FragmentOptions rtf = settings.fragment;
        rtf.format = OutputFormat::Rtf;
        StreamRtf({highlighter.source, highlighter.attrs, highlighter.rules().tagPairs,
                   highlighter.codePage},
                  rtf, [&](std::string_view piece) { *settings.rtf += piece; });
    }
    StreamOutput(highlighter, settings.fragment, sink);
    timer.Finished(&StageTimes::writing);
}

void ConvertTextInto(const std::string& wordsPath, std::string sourceText,
                     const ConversionSettings& settings, const FragmentSink& sink,
                     const ProgressCallback& progress, const MessageCallback& message) {
    ConvertWithLanguage(LanguageFor(wordsPath, settings), wordsPath, std::move(sourceText),
                        settings, sink, progress, message);
}

std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ConversionSettings& settings, const ProgressCallback& progress,
                        const MessageCallback& message) {
    std::string html;
    // Reserved address space costs nothing until it is written, and saves copying a large
    // fragment while it grows.
    ReserveLarge(html, sourceText.size() * 8 + 256);
    ConvertTextInto(
        wordsPath, std::move(sourceText), settings, [&](std::string_view piece) { html += piece; },
        progress, message);
    return html;
}

std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ProgressCallback& progress, const MessageCallback& message) {
    return ConvertText(wordsPath, std::move(sourceText), ConversionSettings{}, progress, message);
}

}  // namespace tintora
