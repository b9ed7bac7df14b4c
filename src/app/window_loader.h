// The window lives in a module (tintora-window.so, beside the program or in lib/tintora), loaded
// only when a window is to open: a conversion never loads Qt, which saves half its start-up.
#pragma once

#include <ostream>
#include <string>

namespace tintora {

// Opens the main window (see ui/application.h) and returns the exit status; 1, with a line on
// err, when the module cannot be loaded.
int RunWindowModule(int& argc, char** argv, std::ostream& err);

// Shows the error box of a window road that ends before its window exists; nothing more than
// the line on err when the module cannot be loaded.
void ShowStartupErrorInModule(int& argc, char** argv, const std::string& text, std::ostream& err);

}  // namespace tintora
