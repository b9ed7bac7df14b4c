// The window road: the Qt application with the document, the main frame and its form view.
#pragma once

#include <string>

namespace tintora {

// Shows the error box of a window road that ends before its window exists (UTF-8 text).
void ShowStartupError(int& argc, char** argv, const std::string& text);

// Opens the main window for g_commandArgs and g_wordsFiles (filled by start-up) and runs
// until the user closes it; returns the exit status.
int RunWindow(int& argc, char** argv);

}  // namespace tintora
