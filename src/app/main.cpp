// The program: start-up decides between the batch road and the window.
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (auto status = tintora::RunStartup(arguments, tintora::Environment::FromProcess(), std::cin,
                                          std::cout, std::cerr)) {
        return *status;
    }
    std::cerr << "tintora: this build has no window; convert with: tintora SOURCE OUTPUT KEY\n";
    return tintora::kExitSuccess;
}
