/*
 * Puts this program's directory into the environment, then tries execv on two paths. execv returns
 * only on failure, so whatever runs after the loop means that neither path started.
 */
#include "app/window_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "platform/translation.h"

namespace tintora {

int StartWindowProgram(char** argv, std::ostream& err) {
    constexpr char kWindowProgram[] = "tintora-window";
    const std::string directory = GetModuleDirectory();
    ::setenv(kProgramDirectoryVariable, directory.c_str(), 1);
    std::string reason;
    // Only these two paths are tried, never the command search path.
    for (const std::string& path :
         {directory + "/" + kWindowProgram,
          directory + "/" + TINTORA_WINDOW_PROGRAM_DIR + "/" + kWindowProgram}) {
        ::execv(path.c_str(), argv);
        // The first path's reason is the one shown; errno is read before another call can change
        // it.
        if (reason.empty())
            reason = path + ": " + SystemReason(errno);
    }
    err << "tintora: " << TrFormat("the window cannot open: %1%", {reason}) << '\n';
    return 1;
}

}  // namespace tintora
