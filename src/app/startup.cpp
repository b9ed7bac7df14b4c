// Start-up and the command-line road.
#include "app/startup.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/batch_convert.h"
#include "app/command_line.h"
#include "app/config_file.h"
#include "app/failure_messages.h"
#include "app/file_conversions.h"
#include "app/help_text.h"
#include "app/options.h"
#include "app/output_choices.h"
#include "app/profile_report.h"
#include "app/words_check.h"
#include "html/css_writer.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/translation.h"
#include "version.h"

namespace tintora {

std::vector<std::string> g_commandArgs;
std::vector<WordsFileInfo> g_wordsFiles;
std::string g_encoding = kAutoCodePage;

namespace {

constexpr size_t kBatchArgumentCount = 3;

std::string FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int UsageError(std::ostream& err, const std::string& error) {
    err << "tintora: " << error << '\n' << Tr("Try 'tintora --help' for more information.") << '\n';
    return kExitUsage;
}

// The message for an encoding the conversions cannot use; empty when it is fine.
std::string CheckEncoding(const std::string& encoding) {
    if (!IsKnownCodePage(encoding))
        return TrFormat("unknown encoding '%1%'", {encoding});
    if (!IsAsciiCompatible(encoding)) {
        return TrFormat(
            "encoding '%1%' is not ASCII-compatible; use one such as UTF-8, CP932, EUC-JP or "
            "ISO-8859-1",
            {encoding});
    }
    return {};
}

// Ends an information option: its text must have reached standard output whole. (A closed
// pipe ends the process quietly before this, as for conversions.)
int Finish(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out)
        return kExitSuccess;
    // The failed write was the last system call, so errno still says why.
    ShowErrorMessage(err, CannotWriteMessage(kStandardStream, errno));
    return kExitFailure;
}

std::string JoinedPaths(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& path : paths)
        joined += (joined.empty() ? "" : ", ") + path;
    return joined;
}

// The theme of the run and the CSS form's stylesheet made from it.
struct OutputLook {
    const Theme* theme = nullptr;
    std::string stylesheet;
};

int NoDisplay(std::ostream& err) {
    err << "tintora: "
        << Tr("the window cannot open: no display (DISPLAY and WAYLAND_DISPLAY are not set)")
        << '\n'
        << BatchUsage();
    return kExitUsage;
}

// What every conversion of the run shares; the output choices have been checked.
BatchRequest ConversionSettingsOf(const Options& options, const std::string& encoding,
                                  const OutputLook& look) {
    BatchRequest request;
    request.page = options.page;
    request.encoding = encoding;
    FragmentOptions fragment{options.lineNumbers, options.tabWidth};
    ReadOutputChoices(options, fragment);
    if (look.theme)
        TakeThemeColours(*look.theme, fragment);
    request.fragment = std::make_shared<const FragmentOptions>(std::move(fragment));
    request.profile = options.profile;
    request.theme = look.theme;
    request.stylesheet = look.stylesheet;
    return request;
}

std::vector<std::string> ThemeDirectoriesOf(const Environment& environment) {
    return ThemeDirectories(environment.dataHome, environment.home, environment.moduleDirectory);
}

// --list-themes: name, kind and path of each theme, one a line; a theme that cannot be read
// shows why instead of its kind.
int ListThemesTo(const Environment& environment, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> directories = ThemeDirectoriesOf(environment);
    for (const ThemeFile& file : ListThemes(directories)) {
        const ThemeResult loaded = LoadTheme(file.path, directories);
        out << file.name << '\t'
            << (loaded.theme ? (loaded.theme->dark ? "dark" : "light") : loaded.error.Message())
            << '\t' << file.path << '\n';
    }
    return Finish(out, err);
}

// The theme the run converts with, if one is chosen (the CSS form always has one); the exit
// status when it cannot be had: an unknown name is a usage error, a broken file a failure.
std::optional<int> ChooseTheme(const Options& options, const Environment& environment,
                               std::ostream& err, std::optional<Theme>& theme) {
    std::string name = !options.theme.empty() ? options.theme : environment.theme;
    if (name.empty() && options.format == "css")
        name = kCssDefaultTheme;
    if (name.empty())
        return std::nullopt;
    ThemeResult loaded = LoadTheme(name, ThemeDirectoriesOf(environment));
    if (!loaded.theme && loaded.error.unknownName)
        return UsageError(err, loaded.error.text);
    if (!loaded.theme) {
        ShowErrorMessage(err, loaded.error.Message());
        return kExitFailure;
    }
    theme = std::move(loaded.theme);
    return std::nullopt;
}

void Warn(std::ostream& err, const std::string& text) {
    err << "tintora: " << text << '\n';
}

// The CSS form's stylesheet: the theme's, and its counterpart's for the other colour scheme
// when that theme can be read. With --css-file it is written there, whole or not at all;
// the exit status when it cannot be.
std::optional<int> MakeStylesheet(const Options& options, const Environment& environment,
                                  std::ostream& err, OutputLook& look) {
    if (options.format != "css" || !look.theme)
        return std::nullopt;
    const std::optional<Theme> counterpart =
        look.theme->counterpart.empty()
            ? std::nullopt
            : LoadTheme(look.theme->counterpart, ThemeDirectoriesOf(environment)).theme;
    look.stylesheet = CssStylesheet(*look.theme, counterpart ? &*counterpart : nullptr);
    if (options.cssFile.empty())
        return std::nullopt;
    FileReplacement file(options.cssFile);
    file.Write(look.stylesheet);
    switch (file.Commit()) {
        case WriteStatus::Ok:
            return std::nullopt;
        case WriteStatus::OpenFailed:
            ShowErrorMessage(err, CannotOpenMessage(options.cssFile, file.Error()));
            break;
        case WriteStatus::WriteFailed:
            ShowErrorMessage(err, CannotWriteMessage(options.cssFile, file.Error()));
            break;
    }
    return kExitFailure;
}

// What the SOURCE OUTPUT KEY form does that the user may not expect: an unknown key converts
// with the first language, and arguments after the key are not read.
void WarnAboutBatchArguments(std::ostream& err, const std::string& encoding) {
    const std::string& key = g_commandArgs[2];
    if (std::none_of(g_wordsFiles.begin(), g_wordsFiles.end(), [&](const WordsFileInfo& info) {
            return info.command == ToUpperAscii(key);
        })) {
        const WordsFileInfo& first = g_wordsFiles.front();
        Warn(err, TrFormat("unknown language '%1%'; converting with the first language, %2% "
                           "(%3%) ('tintora --list-languages' shows the keys)",
                           {key, ForTerminal(first.name, encoding), first.command}));
    }
    if (g_commandArgs.size() > kBatchArgumentCount) {
        std::string ignored;
        for (size_t i = kBatchArgumentCount; i < g_commandArgs.size(); ++i)
            ignored += " '" + g_commandArgs[i] + "'";
        Warn(err, Tr("ignoring the arguments after the language key:") + ignored);
    }
}

int RunBatch(const Options& options, const std::string& encoding, const OutputLook& look,
             std::istream& in, std::ostream& out, std::ostream& err) {
    WarnAboutBatchArguments(err, encoding);
    const size_t language = FindLanguageByCommand(g_wordsFiles, g_commandArgs[2]);
    BatchRequest request = ConversionSettingsOf(options, encoding, look);
    request.sourcePath = g_commandArgs[0];
    request.outputPath = g_commandArgs[1];
    request.wordsPath = GetWordsFilePath(g_wordsFiles, static_cast<long>(language));
    const BatchResult result = BatchConvert(request, in, out);
    if (options.profile && !result.profile.empty())
        err << FormatProfile(result.profile, result.stages, request.sourcePath);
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
               const std::string& noLanguages, const std::string& encoding, std::ostream& out,
               std::ostream& err) {
    if (paths.empty())
        paths = ListDirectory(wordsDirectory, ".txt");
    if (paths.empty()) {
        ShowErrorMessage(err, noLanguages);
        return kExitFailure;
    }
    const std::vector<Finding> findings = CheckWordsFiles(paths, g_wordsFiles, encoding);
    out << FormatFindings(findings, paths.size());
    const bool errors =
        std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
    const int written = Finish(out, err);
    return errors ? kExitFailure : written;
}

int RunFiles(const Options& options, const std::string& encoding, const OutputLook& look,
             const Environment& environment, std::istream& in, std::ostream& out,
             std::ostream& err) {
    FileConversionRequest request;
    request.sources = options.positional;
    request.output = options.output;
    request.outputDir = options.outputDir;
    request.recursive = options.recursive;
    request.languageKey = options.language;
    request.jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs)
                                    : std::max(1u, std::thread::hardware_concurrency());
    request.quiet = options.quiet && !options.verbose;
    if (options.quiet && options.verbose)
        Warn(err, Tr("-q is ignored with --verbose"));
    request.verbose = options.verbose;
    request.showProgress = environment.errorIsTerminal;
    request.settings = ConversionSettingsOf(options, encoding, look);
    if (const std::string error = FileConversionUsageError(request, g_wordsFiles); !error.empty())
        return UsageError(err, error);
    return RunFileConversions(request, g_wordsFiles, in, out, err);
}

}  // namespace

Environment Environment::FromProcess() {
    Environment environment;
    environment.encoding = FromEnv("TINTORA_ENCODING");
    environment.wordsDir = FromEnv("TINTORA_WORDS_DIR");
    environment.theme = FromEnv("TINTORA_THEME");
    environment.dataHome = FromEnv("XDG_DATA_HOME");
    environment.cacheHome = FromEnv("XDG_CACHE_HOME");
    environment.home = FromEnv("HOME");
    environment.config = FromEnv("TINTORA_CONFIG");
    environment.configHome = FromEnv("XDG_CONFIG_HOME");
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

namespace {

// The options of the command line over the config file's defaults, their warnings not yet
// shown. Returns the exit status when they are wrong, or when --version has answered (before
// any file is read).
std::optional<int> ReadOptions(const std::vector<std::string>& arguments,
                               const Environment& environment, std::ostream& out, std::ostream& err,
                               ParsedOptions& parsed) {
    parsed = ParseOptions(arguments);
    if (!parsed.error.empty())
        return UsageError(err, parsed.error);
    if (parsed.options.version) {
        out << "tintora " << kVersion << '\n';
        return Finish(out, err);
    }
    if (!parsed.options.noConfig) {
        const ConfigDefaults config = ReadConfigFile(
            ConfigFilePath(environment.config, environment.configHome, environment.home),
            !environment.config.empty());
        if (!config.error.empty())
            return UsageError(err, config.error);
        parsed = ParseOptions(arguments, config.defaults);
    }
    return std::nullopt;
}

// Sets the process code page from the options; the exit status of a bad one.
std::optional<int> ChooseEncoding(const Options& options, const Environment& environment,
                                  std::ostream& err, std::string& encoding) {
    encoding = !options.encoding.empty() ? options.encoding : environment.encoding;
    if (encoding.empty())
        encoding = kAutoCodePage;
    if (encoding != kAutoCodePage) {
        if (const std::string error = CheckEncoding(encoding); !error.empty())
            return UsageError(err, error);
        SetAnsiCodePage(encoding);
    }
    g_encoding = encoding;
    return std::nullopt;
}

struct WordsPlace {
    std::string directory;  // the words directory found, or empty
    std::string soughtIn;   // where words files were sought

    // The message for no words file. Made only when it is shown, as it reads the locale.
    std::string NoneFoundText() const {
        return TrFormat("No words files were found (%1%).", {soughtIn});
    }
};

// Fills g_wordsFiles from the words directory and the user's own words files.
WordsPlace LoadLanguages(const Options& options, const Environment& environment) {
    const std::string wordsOverride =
        !options.wordsDir.empty() ? options.wordsDir : environment.wordsDir;
    WordsPlace place;
    place.directory = FindWordsDirectory(wordsOverride, environment.moduleDirectory);
    const std::string index = UserCacheDirectory(environment.cacheHome, environment.home);
    auto languages = LoadLanguageRegistry(place.directory, index);
    g_wordsFiles = languages ? std::move(*languages) : std::vector<WordsFileInfo>();
    if (const std::string user = UserDataDirectory(environment.dataHome, environment.home);
        !user.empty())
        g_wordsFiles = WithUserLanguages(std::move(g_wordsFiles), user + "/words", index);
    place.soughtIn =
        place.directory.empty()
            ? JoinedPaths(WordsDirectoryCandidates(wordsOverride, environment.moduleDirectory))
            : place.directory;
    return place;
}

}  // namespace

std::optional<int> RunStartup(const std::vector<std::string>& arguments,
                              const Environment& environment, std::istream& in, std::ostream& out,
                              std::ostream& err) {
    ParsedOptions parsed;
    if (auto status = ReadOptions(arguments, environment, out, err, parsed))
        return status;
    const Options& options = parsed.options;
    // -r alone belongs to the file forms too, which then say what it lacks.
    const bool fileForms =
        !options.output.empty() || !options.outputDir.empty() || options.recursive;
    const bool windowRoad = !options.help && !options.listThemes && !options.check &&
                            !options.listLanguages && !fileForms &&
                            options.positional.size() < kBatchArgumentCount;
    // The window program says all this itself, once.
    if (windowRoad && environment.hasDisplay && environment.windowElsewhere)
        return std::nullopt;
    for (const std::string& warning : parsed.warnings)
        Warn(err, warning);
    std::string encoding;
    if (auto status = ChooseEncoding(options, environment, err, encoding))
        return status;

    g_commandArgs = fileForms
                        ? options.positional
                        : CompletePathArguments(options.positional, environment.currentDirectory);
    const WordsPlace words = LoadLanguages(options, environment);
    if (options.help) {
        PrintHelp(out, g_wordsFiles, encoding);
        return Finish(out, err);
    }
    if (options.listThemes)
        return ListThemesTo(environment, out, err);
    if (options.check)
        return CheckWords(options.positional, words.directory, words.NoneFoundText(), encoding, out,
                          err);
    if (g_wordsFiles.empty()) {
        const std::string noneFound = words.NoneFoundText();
        ShowErrorMessage(err, noneFound);
        if (windowRoad && environment.hasDisplay && environment.showWindowError)
            environment.showWindowError(noneFound);
        return kExitFailure;
    }
    if (options.listLanguages) {
        PrintLanguages(out, g_wordsFiles, encoding);
        return Finish(out, err);
    }
    if (windowRoad) {
        if (!environment.hasDisplay)
            return NoDisplay(err);
        return std::nullopt;
    }
    FragmentOptions checked;
    if (const std::string error = ReadOutputChoices(options, checked); !error.empty())
        return UsageError(err, error);
    // Only conversions take the theme; the window keeps its own choice.
    std::optional<Theme> theme;
    if (auto status = ChooseTheme(options, environment, err, theme))
        return status;
    OutputLook look{theme ? &*theme : nullptr, {}};
    if (auto status = MakeStylesheet(options, environment, err, look))
        return status;
    if (fileForms)
        return RunFiles(options, encoding, look, environment, in, out, err);
    return RunBatch(options, encoding, look, in, out, err);
}

}  // namespace tintora
