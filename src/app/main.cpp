// The program: start-up decides between the batch road and the window.
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (auto status = tintora::RunStartup(arguments, tintora::Environment::FromProcess(), std::cin,
                                          std::cout, std::cerr)) {
        return *status;
    }
    return tintora::RunWindow(argc, argv);
}
