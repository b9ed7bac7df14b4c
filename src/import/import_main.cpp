// tintora-import: writes a words file from a chroma lexer or a KSyntaxHighlighting syntax
// definition. What the words file cannot say is listed on standard error.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "import/definition_file.h"
#include "import/words_composer.h"
#include "platform/text_file.h"
#include "version.h"

namespace {

// Printed on standard output for --help and on standard error after wrong arguments. The range and
// the default of the priority repeat what ParseArguments and Arguments hold, so they must change
// together.
constexpr const char* kUsage =
    "Usage: tintora-import [--priority N] [-o WORDSFILE] DEFINITION.xml\n"
    "Reads a chroma lexer or a KSyntaxHighlighting syntax definition and writes a words\n"
    "file (to standard output without -o). What cannot be carried over is listed on\n"
    "standard error, one line per loss.\n"
    "\n"
    "  -o WORDSFILE   write the words file there, whole or not at all\n"
    "  --priority N   the words file's PRIORITY, 0 to 999999 (900 when not given)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

// An empty input means that none was given, which ParseArguments refuses; an empty output means
// standard output.
struct Arguments {
    std::string input, output;
    int priority = 900;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The value is taken as it stands, even when it starts with a dash. An option that is last
        // on the line has no value, so it falls to the branch below and is refused.
        if ((argument == "-o" || argument == "--priority") && i + 1 < argc) {
            const std::string value = argv[++i];
            // A priority must be digits only and fewer than seven of them, so stoi cannot throw:
            // 999999 passes; 1000000, -5 and an empty value do not.
            if (argument == "-o")
                arguments.output = value;
            else if (value.find_first_not_of("0123456789") == std::string::npos && !value.empty() &&
                     value.size() < 7)
                arguments.priority = std::stoi(value);
            else
                return false;
        } else if (argument.starts_with("-") || !arguments.input.empty()) {
            return false;
        } else {
            arguments.input = argument;
        }
    }
    return !arguments.input.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tintora::import;
    // Both options are heeded only as the sole argument; among others, in the place of an option,
    // ParseArguments refuses them as unknown.
    const std::string only = argc == 2 ? argv[1] : "";
    if (only == "--help" || only == "--version") {
        std::cout << (only == "--help" ? kUsage
                                       : "tintora-import " + std::string(tintora::kVersion) + "\n");
        return 0;
    }
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream in(arguments.input, std::ios::binary);
    if (!in) {
        std::cerr << arguments.input << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Loss> losses;
    const ReadResult read = ReadDefinitionText(text.str(), losses);
    if (const auto* error = std::get_if<ReadError>(&read)) {
        std::cerr << arguments.input << ":" << error->line << ": error: " << error->message << "\n";
        return 1;
    }
    // Only the file name is passed on, so the directory it was read from does not reach the
    // composer.
    const std::string origin = std::filesystem::path(arguments.input).filename().string();
    ComposedWords composed =
        ComposeWordsFile(std::get<Definition>(read), {arguments.priority, origin});
    losses.insert(losses.end(), composed.losses.begin(), composed.losses.end());
    // The list holds the reader's losses and then the composer's, so it is sorted to follow the
    // definition; being stable, the sort keeps the reader's first on the same line.
    std::stable_sort(losses.begin(), losses.end(),
                     [](const Loss& a, const Loss& b) { return a.line < b.line; });
    // Losses do not change the exit status, and they are listed before the output is written, so
    // they show even when that fails.
    for (const Loss& loss : losses)
        std::cerr << arguments.input << ":" << loss.line << ": not carried over: " << loss.what
                  << "\n";
    if (arguments.output.empty()) {
        std::cout << composed.text;
        return 0;
    }
    // A words file half written would load as a language with rules missing: the old file
    // stays until the new one is whole.
    if (tintora::WriteWholeFile(arguments.output, composed.text) != tintora::WriteStatus::Ok) {
        std::cerr << arguments.output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
