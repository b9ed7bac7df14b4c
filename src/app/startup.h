// Start-up: options, code page, languages, and the choice between the batch road and the window.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "lang/language_registry.h"

namespace tintora {

enum ExitStatus : int { kExitSuccess = 0, kExitFailure = 1, kExitUsage = 2 };

// What the program reads from its surroundings; passed in so that tests choose it.
struct Environment {
    std::string encoding;         // TINTORA_ENCODING
    std::string wordsDir;         // TINTORA_WORDS_DIR
    std::string theme;            // TINTORA_THEME
    std::string dataHome;         // XDG_DATA_HOME, where the user's themes are
    std::string cacheHome;        // XDG_CACHE_HOME, where the index of words-file headers is
    std::string home;             // HOME
    std::string config;           // TINTORA_CONFIG: the config file, named
    std::string configHome;       // XDG_CONFIG_HOME
    std::string moduleDirectory;  // where the program file lies
    std::string currentDirectory;
    // Whether a window can open: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set.
    bool hasDisplay = false;
    // Whether standard error is a terminal, which may show a progress line.
    bool errorIsTerminal = false;
    // Whether the window road belongs to another program, which runs start-up again: then it
    // is taken as soon as it is chosen, and this program reads no language for it.
    bool windowElsewhere = false;
    // Shows an error that ends the window road before the window exists, as a message box.
    std::function<void(const std::string& text)> showWindowError;

    static Environment FromProcess();
};

// The arguments without the program name, the first two completed to absolute paths.
extern std::vector<std::string> g_commandArgs;
// The languages in list order; filled once at start-up.
extern std::vector<WordsFileInfo> g_wordsFiles;
// The code page of sources and words files: "auto" (found for each file) or a fixed name.
extern std::string g_encoding;

// Writes an error text for the user, one line.
void ShowErrorMessage(std::ostream& err, const std::string& text);

// Runs everything before the window. Returns the exit status when the program is done (the
// batch road, --help, errors), or nullopt when the window should open with g_commandArgs.
std::optional<int> RunStartup(const std::vector<std::string>& arguments,
                              const Environment& environment, std::istream& in, std::ostream& out,
                              std::ostream& err);

}  // namespace tintora
