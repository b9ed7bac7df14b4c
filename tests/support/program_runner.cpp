/*
 * Builds one shell command line that starts the program with redirected streams, runs it with
 * std::system and collects the exit code and the output. Input and captured output pass through
 * files in a temporary directory that lives as long as the call, so they are read back before it
 * returns.
 */
#include "support/program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace tintora::testing {
namespace {

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot appear inside single quotes, so it closes the string, adds an escaped
    // quote and opens the string again: it's becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The test's own message locale (ctest's, see test_translations.h) unless the test chooses one.
std::map<std::string, std::string> WithLocale(std::map<std::string, std::string> environment) {
    // One of these names in the map, even with an empty value, counts as the test's own choice.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        if (environment.contains(name))
            return environment;
    }
    if (const char* locale = std::getenv("LC_ALL"))
        environment["LC_ALL"] = locale;
    return environment;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const RunOptions& options) {
    TempDir dir;
    const std::string in =
        options.inputFile.empty() ? dir.Write("stdin", options.input) : options.inputFile;
    const std::string out = options.outputFile.empty() ? dir.Path("stdout") : options.outputFile;
    // The set-up runs in the same shell that becomes the program, so limits set by ulimit apply to
    // the program too.
    std::string command = options.shellSetup.empty() ? "" : options.shellSetup + "; ";
    // With exec the program takes the shell's place. A signal that ends it is then visible in the
    // wait status and gives -1; a shell in between would turn it into an ordinary exit code.
    command += "exec env -i PATH=/usr/bin:/bin";
    for (const auto& [name, value] : WithLocale(environment))
        command += " " + ShellQuote(name + "=" + value);
    // A process of user 0 regains capabilities when it executes a program, unless the bounding set
    // has been emptied as well.
    if (options.withoutCapabilities && ::geteuid() == 0)
        command += " setpriv --bounding-set=-all --inh-caps=-all";
    command += " " + ShellQuote(options.program.empty() ? TINTORA_PROGRAM : options.program);
    for (const std::string& argument : arguments)
        command += " " + ShellQuote(argument);
    command +=
        " <" + ShellQuote(in) + " >" + ShellQuote(out) + " 2>" + ShellQuote(dir.Path("stderr"));
    const int status = std::system(command.c_str());
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = options.outputFile.empty() ? ReadBytes(out) : std::string();
    result.err = ReadBytes(dir.Path("stderr"));
    return result;
}

}  // namespace tintora::testing
