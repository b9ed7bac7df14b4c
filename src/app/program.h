// What both programs do from main: the command line's, and the window's, which the first one
// starts for the window road.
#pragma once

#include <functional>
#include <string>

namespace tintora {

struct WindowRoad {
    // Opens the window for g_commandArgs; returns the exit status.
    std::function<int(int& argc, char** argv)> open;
    // Shows an error that ends the window road before its window exists, as a message box.
    std::function<void(int& argc, char** argv, const std::string& text)> showError;
    // Whether another program takes the road over: then it is taken as soon as it is chosen,
    // before the languages are read, because that program reads them itself.
    bool handedOver = false;
};

// Runs start-up, then the window road if it is chosen; returns the exit status.
int RunProgram(int argc, char** argv, const WindowRoad& window);

}  // namespace tintora
