#include "support/program_runner.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace tintora::testing {
namespace {

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::string& input) {
    TempDir dir;
    const std::string in = dir.Write("stdin", input);
    std::string command = "env -i PATH=/usr/bin:/bin";
    for (const auto& [name, value] : environment)
        command += " " + ShellQuote(name + "=" + value);
    command += " " + ShellQuote(TINTORA_PROGRAM);
    for (const std::string& argument : arguments)
        command += " " + ShellQuote(argument);
    command += " <" + ShellQuote(in) + " >" + ShellQuote(dir.Path("stdout")) + " 2>" +
               ShellQuote(dir.Path("stderr"));
    const int status = std::system(command.c_str());
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(dir.Path("stdout"));
    result.err = ReadBytes(dir.Path("stderr"));
    return result;
}

}  // namespace tintora::testing
