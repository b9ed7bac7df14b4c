// The command-line program: converts, and hands the window road to the window program.
#include <iostream>

#include "app/program.h"
#include "app/window_launcher.h"

int main(int argc, char** argv) {
    tintora::WindowRoad window;
    window.open = [](int&, char** arguments) {
        return tintora::StartWindowProgram(arguments, std::cerr);
    };
    window.handedOver = true;
    return tintora::RunProgram(argc, argv, window);
}
