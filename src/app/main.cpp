// The program: start-up decides between the batch road and the window.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/window_loader.h"
#include "platform/signal_cleanup.h"
#include "platform/translation.h"

int main(int argc, char** argv) {
    // A write past the file-size limit then fails like any other, and is reported, instead of
    // ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // An output being written and the preview page do not outlive a terminating signal.
    tintora::RemoveRegisteredFilesOnSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    tintora::Environment environment = tintora::Environment::FromProcess();
    tintora::StartTranslations(environment.moduleDirectory);
    environment.showWindowError = [&](const std::string& text) {
        tintora::ShowStartupErrorInModule(argc, argv, text, std::cerr);
    };
    if (auto status = tintora::RunStartup(arguments, environment, std::cin, std::cout, std::cerr))
        return *status;
    return tintora::RunWindowModule(argc, argv, std::cerr);
}
