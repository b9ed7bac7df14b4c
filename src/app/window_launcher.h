// The window is a program of its own (tintora-window, beside this one or in lib/tintora),
// started only when a window is to open: the command line never loads Qt nor the shared C++
// library, which saves most of its start-up.
#pragma once

#include <ostream>

namespace tintora {

// Replaces this process with the window program, given the same arguments and told where this
// program lies (see GetModuleDirectory). Returns 1, after a line on err, when it cannot start.
int StartWindowProgram(char** argv, std::ostream& err);

}  // namespace tintora
