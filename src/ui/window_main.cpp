// The window program, which the command-line program starts for the window road with its own
// arguments.
#include "app/program.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    tintora::WindowRoad window;
    window.open = tintora::RunWindow;
    window.showError = tintora::ShowStartupError;
    return tintora::RunProgram(argc, argv, window);
}
