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
constexpr char kBatchUsage[] = "Usage: tintora [OPTION]... SOURCE OUTPUT KEY\n";
constexpr size_t kBatchArgumentCount = 3;

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Language names are in their words file's code page; the terminal speaks UTF-8.
std::string ForTerminal(const std::string& text, const std::string& encoding) {
    const std::string codePage =
        encoding == kAutoCodePage ? ToTextInput(text, kAutoCodePage).codePage : encoding;
    return Encode(Decode(text, codePage), "UTF-8");
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

void PrintLanguages(std::ostream& out, const std::string& encoding) {
    for (const WordsFileInfo& info : g_wordsFiles) {
        out << info.command << '\t' << ForTerminal(info.name, encoding) << '\t' << info.priority
            << '\t' << info.path << '\t' << JoinWords(info.extensions) << '\t'
            << JoinWords(info.interpreters) << '\n';
    }
}

void PrintHelp(std::ostream& out, const std::string& encoding) {
    out << kBatchUsage
        << "       tintora [OPTION]... -o OUTPUT SOURCE\n"
           "       tintora [OPTION]... -d DIR SOURCE...\n"
           "       tintora [OPTION]... -d DIR -r TREE...\n"
           "       tintora [SOURCE]\n"
           "Convert SOURCE into syntax-coloured HTML in OUTPUT, using the language whose key is "
           "KEY.\n"
           "With -o or -d the language is found from each file's name or its \"#!\" line;\n"
           "-d writes DIR/<name>.html for each SOURCE, or mirrors whole TREEs with -r.\n"
           "With no more than one file, open the window (SOURCE is loaded into it).\n"
           "SOURCE or OUTPUT \"-\" means standard input or standard output.\n"
           "\n"
           "Options:\n"
           "  -o, --output FILE      convert the one SOURCE into FILE\n"
           "  -d, --output-dir DIR   convert each SOURCE into DIR/<name>.html\n"
           "  -r, --recursive        the SOURCEs are directory trees, mirrored under DIR;\n"
           "                         files of no known language are skipped\n"
           "  -l, --language KEY     use this language instead of finding it\n"
           "  -j, --jobs N           conversions side by side (default: one per CPU)\n"
           "  --line-numbers         a number before each line\n"
           "  --tab-width N          expand tabs to spaces at this width\n"
           "  --page                 write the complete preview page instead of the bare "
           "fragment\n"
           "  --encoding NAME        code page of sources, words files and output: auto (the\n"
           "                         default: found for each file) or an ASCII-compatible iconv\n"
           "                         name (CP932, UTF-8, EUC-JP, ...)\n"
           "  --words-dir DIR        directory of the words files\n"
           "  -q, --quiet            no progress line and no summary\n"
           "  --verbose              one line per file with its language and code page\n"
           "  --profile              each rule's search time, matches and painted characters,\n"
           "                         slowest first (to standard error)\n"
           "  --check [WORDSFILE]... check words files (default: all of the words directory):\n"
           "                         one line per finding, exit 1 when there is an error\n"
           "  --list-languages       print key, name, priority, path, extensions and\n"
           "                         interpreters of each language\n"
           "  -h, --help             print this help and exit\n"
           "  --version              print the version and exit\n"
           "  --                     end of options (a file named --help can follow)\n"
           "\n"
           "Environment:\n"
           "  TINTORA_ENCODING   as --encoding (default auto)\n"
           "  TINTORA_WORDS_DIR  as --words-dir (default: words/ beside the program, then\n"
           "                     ../share/tintora/words)\n"
           "\n"
           "Exit status: 0 success, 1 conversion failure (any file), 2 usage error.\n"
           "\n"
           "Languages (KEY, name):\n";
    if (g_wordsFiles.empty())
        out << "  none found\n";
    for (const WordsFileInfo& info : g_wordsFiles)
        out << "  " << info.command << '\t' << ForTerminal(info.name, encoding) << '\n';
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
        PrintHelp(out, encoding);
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
        PrintLanguages(out, encoding);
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
