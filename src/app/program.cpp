// The start both programs share.
#include "app/program.h"

#include <csignal>
#include <iostream>
#include <vector>

#include "app/startup.h"
#include "platform/signal_cleanup.h"
#include "platform/translation.h"

namespace tintora {

int RunProgram(int argc, char** argv, const WindowRoad& window) {
    // A write past the file-size limit then fails like any other, and is reported, instead of
    // ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // An output being written and the preview page do not outlive a terminating signal.
    RemoveRegisteredFilesOnSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Environment environment = Environment::FromProcess();
    StartTranslations(environment.moduleDirectory);
    environment.windowElsewhere = window.handedOver;
    if (window.showError) {
        environment.showWindowError = [&](const std::string& text) {
            window.showError(argc, argv, text);
        };
    }
    if (auto status = RunStartup(arguments, environment, std::cin, std::cout, std::cerr))
        return *status;
    return window.open(argc, argv);
}

}  // namespace tintora
