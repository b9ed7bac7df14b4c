// Start-up and the command-line road.
#include "app/startup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/batch_convert.h"
#include "app/command_line.h"
#include "app/file_conversions.h"
#include "app/help_text.h"
#include "app/options.h"
#include "app/profile_report.h"
#include "app/words_check.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"
#include "platform/paths.h"
#include "version.h"

namespace tintora {

std::vector<std::string> g_commandArgs;
std::vector<WordsFileInfo> g_wordsFiles;
std::string g_encoding = kAutoCodePage;

namespace {

constexpr char kNoLanguagesMessage[] = "設定ファイルが見つかりませんでした。";
constexpr size_t kBatchArgumentCount = 3;

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int UsageError(std::ostream& err, const std::string& error) {
    err << "tintora: " << error << "\nTry 'tintora --help' for more information.\n";
    return kExitUsage;
}

// The message for an encoding the conversions cannot use; empty when it is fine.
std::string CheckEncoding(const std::string& encoding) {
    if (!IsKnownCodePage(encoding))
        return "unknown encoding '" + encoding + "'";
    if (!IsAsciiCompatible(encoding)) {
        return "encoding '" + encoding +
               "' is not ASCII-compatible; use one such as UTF-8, CP932, EUC-JP or ISO-8859-1";
    }
    return {};
}

// Ends an information option: its text must have reached standard output whole. (A closed
// pipe ends the process quietly before this, as for conversions.)
int Finish(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out)
        return kExitSuccess;
    ShowErrorMessage(err, std::string(kStandardStream) + "に書き込めません。");
    return kExitFailure;
}

int NoDisplay(std::ostream& err) {
    err << "tintora: the window cannot open: no display (DISPLAY and WAYLAND_DISPLAY are not "
           "set)\n"
        << kBatchUsage;
    return kExitUsage;
}

// What every conversion of the run shares.
BatchRequest ConversionSettingsOf(const Options& options, const std::string& encoding) {
    BatchRequest request;
    request.page = options.page;
    request.encoding = encoding;
    request.fragment = {options.lineNumbers, options.tabWidth};
    request.profile = options.profile;
    return request;
}

int RunBatch(const Options& options, const std::string& encoding, std::istream& in,
             std::ostream& out, std::ostream& err) {
    const size_t language = FindLanguageByCommand(g_wordsFiles, g_commandArgs[2]);
    BatchRequest request = ConversionSettingsOf(options, encoding);
    request.sourcePath = g_commandArgs[0];
    request.outputPath = g_commandArgs[1];
    request.wordsPath = GetWordsFilePath(g_wordsFiles, static_cast<long>(language));
    const BatchResult result = BatchConvert(request, in, out);
    if (options.profile && !result.profile.empty())
        err << FormatProfile(result.profile, request.sourcePath);
    if (result.ok() && options.verbose) {
        err << request.sourcePath << " -> " << request.outputPath << " ("
            << ForTerminal(g_wordsFiles[language].name, encoding) << ", " << result.codePage
            << ")\n";
    }
    if (result.ok())
        return kExitSuccess;
    ShowErrorMessage(err, result.message);
    return kExitFailure;
}

// --check: the files named, or every file of the words directory.
int CheckWords(std::vector<std::string> paths, const std::string& wordsDirectory,
               const std::string& encoding, std::ostream& out, std::ostream& err) {
    if (paths.empty())
        paths = ListDirectory(wordsDirectory, ".txt");
    if (paths.empty()) {
        ShowErrorMessage(err, kNoLanguagesMessage);
        return kExitFailure;
    }
    const std::vector<Finding> findings = CheckWordsFiles(paths, g_wordsFiles, encoding);
    out << FormatFindings(findings, paths.size());
    const bool errors =
        std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
    const int written = Finish(out, err);
    return errors ? kExitFailure : written;
}

int RunFiles(const Options& options, const std::string& encoding, const Environment& environment,
             std::istream& in, std::ostream& out, std::ostream& err) {
    FileConversionRequest request;
    request.sources = options.positional;
    request.output = options.output;
    request.outputDir = options.outputDir;
    request.recursive = options.recursive;
    request.languageKey = options.language;
    request.jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                    : std::max(1u, std::thread::hardware_concurrency());
    request.quiet = options.quiet;
    request.verbose = options.verbose;
    request.showProgress = environment.errorIsTerminal;
    request.settings = ConversionSettingsOf(options, encoding);
    if (const std::string error = FileConversionUsageError(request, g_wordsFiles); !error.empty())
        return UsageError(err, error);
    return RunFileConversions(request, g_wordsFiles, in, out, err);
}

}  // namespace

Environment Environment::FromProcess() {
    Environment environment;
    environment.encoding = FromEnv("TINTORA_ENCODING");
    environment.wordsDir = FromEnv("TINTORA_WORDS_DIR");
    environment.moduleDirectory = GetModuleDirectory();
    environment.currentDirectory = CurrentDirectory();
    environment.hasDisplay = !FromEnv("DISPLAY").empty() || !FromEnv("WAYLAND_DISPLAY").empty() ||
                             !FromEnv("QT_QPA_PLATFORM").empty();
    environment.errorIsTerminal = ::isatty(STDERR_FILENO) == 1;
    return environment;
}

void ShowErrorMessage(std::ostream& err, const std::string& text) {
    err << text << '\n' << std::flush;
}

std::optional<int> RunStartup(const std::vector<std::string>& arguments,
                              const Environment& environment, std::istream& in, std::ostream& out,
                              std::ostream& err) {
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty())
        return UsageError(err, parsed.error);
    const Options& options = parsed.options;
    if (options.version) {
        out << "tintora " << kVersion << '\n';
        return Finish(out, err);
    }

    std::string encoding = !options.encoding.empty() ? options.encoding : environment.encoding;
    if (encoding.empty())
        encoding = kAutoCodePage;
    if (encoding != kAutoCodePage) {
        if (const std::string error = CheckEncoding(encoding); !error.empty())
            return UsageError(err, error);
        SetAnsiCodePage(encoding);
    }
    g_encoding = encoding;

    const bool fileForms = !options.output.empty() || !options.outputDir.empty();
    g_commandArgs = fileForms
                        ? options.positional
                        : CompletePathArguments(options.positional, environment.currentDirectory);
    const std::string wordsOverride =
        !options.wordsDir.empty() ? options.wordsDir : environment.wordsDir;
    const std::string wordsDirectory =
        FindWordsDirectory(wordsOverride, environment.moduleDirectory);
    auto languages = LoadLanguageRegistry(wordsDirectory);
    g_wordsFiles = languages ? std::move(*languages) : std::vector<WordsFileInfo>();

    if (options.help) {
        PrintHelp(out, g_wordsFiles, encoding);
        return Finish(out, err);
    }
    if (options.check)
        return CheckWords(options.positional, wordsDirectory, encoding, out, err);
    const bool windowRoad =
        !options.listLanguages && !fileForms && g_commandArgs.size() < kBatchArgumentCount;
    if (g_wordsFiles.empty()) {
        ShowErrorMessage(err, kNoLanguagesMessage);
        if (windowRoad && environment.hasDisplay && environment.showWindowError)
            environment.showWindowError(kNoLanguagesMessage);
        return kExitFailure;
    }
    if (options.listLanguages) {
        PrintLanguages(out, g_wordsFiles, encoding);
        return Finish(out, err);
    }
    if (fileForms)
        return RunFiles(options, encoding, environment, in, out, err);
    if (!windowRoad)
        return RunBatch(options, encoding, in, out, err);
    if (!environment.hasDisplay)
        return NoDisplay(err);
    return std::nullopt;
}

}  // namespace tintora
