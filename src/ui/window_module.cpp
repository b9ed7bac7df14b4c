// The window module's entry points, which the program looks up by name once it has loaded the
// module (see app/window_loader.h).
#include <string>

#include "ui/application.h"

extern "C" int tintora_run_window(int* argc, char** argv) {
    return tintora::RunWindow(*argc, argv);
}

extern "C" void tintora_show_startup_error(int* argc, char** argv, const char* text) {
    tintora::ShowStartupError(*argc, argv, text);
}
