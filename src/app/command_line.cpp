// Windows-style command-line splitting, kept for raw command-line texts.
#include "app/command_line.h"

#include "platform/paths.h"

namespace tintora {

// Gathers bytes into one argument at a time and passes the finished list to CompletePathArguments.
// An unquoted blank or the end of the text closes an argument, and a run of blanks adds none.
std::vector<std::string> SplitCommandLine(std::string_view commandLine,
                                          const std::string& currentDirectory) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char byte = commandLine[i];
        // With a\"b c the quote follows a backslash, so it is kept and the blank still splits:
        // a\"b and c.
        if (byte == '"' && (i == 0 || commandLine[i - 1] != '\\')) {
            quoted = !quoted;
        } else if ((byte == ' ' || byte == '\t') && !quoted) {
            if (!current.empty())
                arguments.push_back(std::move(current));
            current.clear();
        } else {
            current += byte;
        }
    }
    // An unclosed quote is no error: the rest, blanks included, becomes the last argument.
    if (!current.empty())
        arguments.push_back(std::move(current));
    return CompletePathArguments(std::move(arguments), currentDirectory);
}

std::vector<std::string> CompletePathArguments(std::vector<std::string> arguments,
                                               const std::string& currentDirectory) {
    for (size_t i = 0; i < arguments.size() && i < 2; ++i) {
        if (arguments[i] != "-")
            arguments[i] = CompletePath(arguments[i], currentDirectory);
    }
    return arguments;
}

}  // namespace tintora
