// The conversion road: load, prepare, analyse, write.
#include "app/conversion.h"

#include <utility>

#include "engine/compiled_language.h"
#include "engine/highlighter.h"
#include "html/output_writer.h"
#include "html/rtf_writer.h"
#include "platform/memory.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// Composes prefix (translated, UTF-8) + rule text (up to a NUL) + "\n" in codePage.
std::string MessageText(std::string_view prefix, const std::wstring& ruleText,
                        const std::string& codePage) {
    // Without a NUL, find gives npos and substr keeps the whole message. The line feed is added
    // after the cut, so a shortened message still ends in one.
    const std::wstring message = Decode(prefix, "UTF-8") + ruleText;
    return Encode(std::wstring_view(message).substr(0, message.find(L'\0')), codePage) + "\n";
}

// The English text before the rule, translated when reported.
const char* FailurePrefix(const RuleFailure& failure) {
    // None and IfZero leave the switch and share the wording for regular expressions.
    switch (failure.category) {
        case RuleCategory::Number:
            return failure.whileSearching ? N_("Error searching with a number rule: ")
                                          : N_("Error preparing a number rule: ");
        case RuleCategory::Words:
            return failure.whileSearching ? N_("Error searching with a reserved-word rule: ")
                                          : N_("Error preparing a reserved-word rule: ");
        case RuleCategory::RegularExpression:
        case RuleCategory::None:
        case RuleCategory::IfZero:
            break;
    }
    return failure.whileSearching ? N_("Error searching with a regular-expression rule: ")
                                  : N_("Error preparing a regular-expression rule: ");
}

}  // namespace

std::shared_ptr<const CompiledLanguage> LanguageFor(const std::string& wordsPath,
                                                    const ConversionSettings& settings) {
    return settings.languages
               ? settings.languages->Get(wordsPath, settings.wordsCodePage, settings.theme)
               : CompileWordsFile(wordsPath, settings.wordsCodePage, settings.theme,
                                  settings.tuning);
}

// Runs the stages in a fixed order: SetSource takes in the text, Analyze paints it, and the
// writers read the painted result. A null language does not stop the conversion; it only adds a
// message when the caller listens for them.
void ConvertWithLanguage(std::shared_ptr<const CompiledLanguage> language,
                         const std::string& wordsPath, std::string sourceText,
                         const ConversionSettings& settings, const FragmentSink& sink,
                         const ProgressCallback& progress, const MessageCallback& message) {
    ConversionProgress count(progress);
    // The language is moved into the highlighter below, so it has to be tested and asked for its
    // units first.
    if (language) {
        count.Announce(language->ProgressUnits());
    } else if (message) {
        message(MessageText(TrFormat("The words file %1% cannot be opened.", {wordsPath}), L"",
                            settings.codePage));
    }
    CHighlighter highlighter(std::move(language));
    highlighter.codePage = settings.codePage;
    highlighter.progress = &count;
    if (message) {
        // The lambda holds message and settings by reference, which is sound because the
        // highlighter is local and goes before either of them. It must be in place before Analyze,
        // where rules are searched.
        highlighter.failureCallback = [&](const RuleFailure& failure) {
            message(MessageText(Tr(FailurePrefix(failure)), failure.rule, settings.codePage));
        };
    }
    highlighter.profile = settings.profile;
    if (settings.theme)
        highlighter.defaultColour = settings.theme->StyleOf(Role::Text).colour;
    // The timer is made only now, so compiling the language does not count as widening.
    StageTimer timer(settings.stages);
    highlighter.SetSource(sourceText);
    // The highlighter has its own widened text by now. Swapping with a temporary gives the buffer
    // back, where clear() would usually keep the capacity, so a source of 100 MiB does not stay in
    // memory through the analysis.
    std::string().swap(sourceText);
    timer.Finished(&StageTimes::widening);
    highlighter.Analyze();
    timer.Finished(&StageTimes::rules);
    const PaintedText painted{highlighter.source, highlighter.attrs, highlighter.rules().tagPairs,
                              settings.codePage};
    // This must come before StreamOutput, which is given the means to release the source that the
    // RTF writer reads. For an empty source the caller's string is left untouched.
    if (settings.rtf && !highlighter.source.empty())
        StreamRtf(painted, *settings.fragment,
                  [&](std::string_view piece) { *settings.rtf += piece; });
    // The writer is handed the release as a callback, so the wide text can be freed while the
    // fragment is still being written. Nothing after this call may rely on highlighter.source.
    StreamOutput(painted, *settings.fragment, sink, [&] { highlighter.ReleaseSource(); });
    timer.Finished(&StageTimes::writing);
    count.Advance(progress_units::kHtmlWriter);
}

// A null language from LanguageFor is passed on unchecked, because ConvertWithLanguage reports it.
// The text is moved along, so no second copy is held.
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
    // The size had to be read above, before this move. A source of 1,000 bytes reserves 8,256; a
    // longer fragment still fits, as appending lets the string grow.
    ConvertTextInto(
        wordsPath, std::move(sourceText), settings, [&](std::string_view piece) { html += piece; },
        progress, message);
    return html;
}

// The default settings name no cache, so each call reads and compiles the words file again.
std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ProgressCallback& progress, const MessageCallback& message) {
    return ConvertText(wordsPath, std::move(sourceText), ConversionSettings{}, progress, message);
}

}  // namespace tintora
