// One whole conversion, as both the batch road and the window run it.
#pragma once

#include <memory>
#include <string>

#include "app/profile_report.h"
#include "engine/progress.h"
#include "engine/search_tuning.h"
#include "html/fragment_writer.h"
#include "lang/theme.h"
#include "platform/code_page.h"

namespace tintora {

class CompiledLanguage;
class LanguageCache;

// Receives one narrow text in the conversion's code page, ending in "\n": a words file that
// cannot be read, or a rule that fails to compile or search (with the rule's text).
using MessageCallback = std::function<void(const std::string& text)>;

// What a conversion needs besides the words file and the text.
struct ConversionSettings {
    std::string codePage = AnsiCodePage();       // of the source text and of the fragment
    std::string wordsCodePage = AnsiCodePage();  // of the words file; "auto": found from it
    // Made once for a run (or a conversion of the window) and shared by its conversions.
    std::shared_ptr<const FragmentOptions> fragment = std::make_shared<const FragmentOptions>();
    RuleProfile* profile = nullptr;  // when set, receives what each rule cost
    // When set, rules that name a role take its look, and unpainted text its text colour.
    const Theme* theme = nullptr;
    // When set, also receives the RTF document of the same paint (the window's formatted
    // copy), written before the fragment.
    std::string* rtf = nullptr;
    // When set, the compiled language is taken from it, shared with the run's other
    // conversions; otherwise the words file is read and compiled for this conversion alone.
    LanguageCache* languages = nullptr;
    // When set, receives what widening, rules and writing took.
    StageTimes* stages = nullptr;
    // Where the searches of a language compiled for this conversion alone change their way
    // (a LanguageCache keeps its own); tests lower the thresholds to their texts' sizes.
    SearchTuning tuning{};
};

// The compiled language of the words file at wordsPath: from settings.languages when set,
// otherwise compiled for one conversion; null when the file cannot be read.
std::shared_ptr<const CompiledLanguage> LanguageFor(const std::string& wordsPath,
                                                    const ConversionSettings& settings);

// ConvertTextInto with the language already at hand (null: the one of a words file that
// could not be read, which is reported for wordsPath and converts without rules).
void ConvertWithLanguage(std::shared_ptr<const CompiledLanguage> language,
                         const std::string& wordsPath, std::string sourceText,
                         const ConversionSettings& settings, const FragmentSink& sink,
                         const ProgressCallback& progress = {},
                         const MessageCallback& message = {});
// Converts narrow source text (in settings.codePage; up to its first NUL) with the rules of
// the words file at wordsPath and hands the HTML fragment, in the same code page, to sink in
// pieces. The text is taken, and each copy of it freed as soon as the next stage no longer
// needs it, so that a large conversion holds as little as it can.
void ConvertTextInto(const std::string& wordsPath, std::string sourceText,
                     const ConversionSettings& settings, const FragmentSink& sink,
                     const ProgressCallback& progress = {}, const MessageCallback& message = {});
// Converts narrow source text (in settings.codePage; up to its first NUL) with the rules of
// the words file at wordsPath and returns the HTML fragment in the same code page.
std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ConversionSettings& settings, const ProgressCallback& progress = {},
                        const MessageCallback& message = {});
// The same in the process code page.
std::string ConvertText(const std::string& wordsPath, std::string sourceText,
                        const ProgressCallback& progress = {}, const MessageCallback& message = {});

}  // namespace tintora
