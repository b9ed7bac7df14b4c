// Start-up and the command-line road.
#include "app/startup.h"

#include <cstdlib>
#include <iostream>

#include "app/batch_convert.h"
#include "app/command_line.h"
#include "app/options.h"
#include "platform/code_page.h"
#include "platform/paths.h"

namespace tintora {

std::vector<std::string> g_commandArgs;
std::vector<WordsFileInfo> g_wordsFiles;

namespace {

constexpr char kNoLanguagesMessage[] = "設定ファイルが見つかりませんでした。";
constexpr char kBatchUsage[] = "Usage: tintora [OPTION]... SOURCE OUTPUT KEY\n";
constexpr size_t kBatchArgumentCount = 3;

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Language names are in the process code page; the terminal speaks UTF-8.
std::string ForTerminal(const std::string& text) {
    return Encode(ToWide(text), "UTF-8");
}

void PrintLanguages(std::ostream& out) {
    for (const WordsFileInfo& info : g_wordsFiles) {
        out << info.command << '\t' << ForTerminal(info.name) << '\t' << info.priority << '\t'
            << info.path << '\n';
    }
}

void PrintHelp(std::ostream& out) {
    out << kBatchUsage
        << "       tintora [SOURCE]\n"
           "Convert SOURCE into syntax-coloured HTML in OUTPUT, using the language whose key is "
           "KEY.\n"
           "With no more than one file, open the window (SOURCE is loaded into it).\n"
           "SOURCE or OUTPUT \"-\" means standard input or standard output.\n"
           "\n"
           "Options:\n"
           "  --page             write the complete preview page instead of the bare fragment\n"
           "  --encoding NAME    code page of sources, words files and output (any iconv name)\n"
           "  --words-dir DIR    directory of the words files\n"
           "  --list-languages   print key, name, priority and path of each language\n"
           "  -h, --help         print this help and exit\n"
           "  --version          print the version and exit\n"
           "  --                 end of options (a file named --help can follow)\n"
           "\n"
           "Environment:\n"
           "  TINTORA_ENCODING   as --encoding (default CP932)\n"
           "  TINTORA_WORDS_DIR  as --words-dir (default: words/ beside the program, then\n"
           "                     ../share/tintora/words)\n"
           "\n"
           "Exit status: 0 success, 1 conversion failure, 2 usage error.\n"
           "\n"
           "Languages (KEY, name, priority, path):\n";
    if (g_wordsFiles.empty())
        out << "  none found\n";
    for (const WordsFileInfo& info : g_wordsFiles) {
        out << "  " << info.command << '\t' << ForTerminal(info.name) << '\n';
    }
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

std::vector<std::string> CompleteCommandArgs(std::vector<std::string> arguments,
                                             const std::string& currentDirectory) {
    for (size_t i = 0; i < arguments.size() && i < 2; ++i) {
        if (arguments[i] != kStandardStream)
            arguments[i] = CompletePath(arguments[i], currentDirectory);
    }
    return arguments;
}

int RunBatch(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const size_t language = FindLanguageByCommand(g_wordsFiles, g_commandArgs[2]);
    const BatchRequest request{g_commandArgs[0], g_commandArgs[1],
                               GetWordsFilePath(g_wordsFiles, static_cast<long>(language)),
                               options.page};
    const BatchResult result = BatchConvert(request, in, out);
    if (result.ok())
        return kExitSuccess;
    ShowErrorMessage(err, result.message);
    return kExitFailure;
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
        out << "tintora " << TINTORA_VERSION << '\n';
        return Finish(out, err);
    }

    const std::string encoding =
        !options.encoding.empty() ? options.encoding : environment.encoding;
    if (!encoding.empty()) {
        if (const std::string error = CheckEncoding(encoding); !error.empty())
            return UsageError(err, error);
        SetAnsiCodePage(encoding);
    }

    g_commandArgs = CompleteCommandArgs(options.positional, environment.currentDirectory);
    const std::string wordsOverride =
        !options.wordsDir.empty() ? options.wordsDir : environment.wordsDir;
    auto languages =
        LoadLanguageRegistry(FindWordsDirectory(wordsOverride, environment.moduleDirectory));
    g_wordsFiles = languages ? std::move(*languages) : std::vector<WordsFileInfo>();

    if (options.help) {
        PrintHelp(out);
        return Finish(out, err);
    }
    const bool windowRoad = !options.listLanguages && g_commandArgs.size() < kBatchArgumentCount;
    if (g_wordsFiles.empty()) {
        ShowErrorMessage(err, kNoLanguagesMessage);
        if (windowRoad && environment.hasDisplay && environment.showWindowError)
            environment.showWindowError(kNoLanguagesMessage);
        return kExitFailure;
    }
    if (options.listLanguages) {
        PrintLanguages(out);
        return Finish(out, err);
    }
    if (!windowRoad)
        return RunBatch(options, in, out, err);
    if (!environment.hasDisplay)
        return NoDisplay(err);
    return std::nullopt;
}

}  // namespace tintora
