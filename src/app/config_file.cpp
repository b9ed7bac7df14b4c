// Reading the config file into default options.
#include "app/config_file.h"

#include <cerrno>

#include "platform/ascii.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// The option and, after the first blanks, the value: the rest of the line.
std::vector<std::string> LineArguments(std::string_view line) {
    // Without a blank the search gives npos, and the second substr would throw on it; the line's
    // size gives an empty value instead. In "--tab-width 4" nameEnd is 11 and the value is "4".
    const size_t nameEnd = std::min(line.find_first_of(kLineBlanks), line.size());
    std::vector<std::string> arguments{std::string(line.substr(0, nameEnd))};
    if (const std::string_view value = TrimBlanks(line.substr(nameEnd)); !value.empty())
        arguments.emplace_back(value);
    return arguments;
}

}  // namespace

std::string ConfigFilePath(const std::string& named, const std::string& configHome,
                           const std::string& home) {
    if (!named.empty())
        return named;
    if (!configHome.empty())
        return configHome + "/tintora/config";
    return home.empty() ? std::string() : home + "/.config/tintora/config";
}

// Each line is parsed on top of the defaults gathered so far, and reading stops at the first
// error.
ConfigDefaults ReadConfigFile(const std::string& path, bool required) {
    ConfigDefaults config;
    if (path.empty())
        return config;
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        // Only a missing file that nobody named passes silently; other failures, such as a denied
        // permission, are reported either way.
        if (required || errno != ENOENT)
            config.error = path + ": " + SystemReason(errno);
        return config;
    }
    // The lines are views into text, which must outlive the loop.
    const std::vector<std::string_view> lines = SplitLines(*text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        // The line is already trimmed, so an indented "#" starts a comment too.
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> arguments = LineArguments(line);
        ParsedOptions parsed = ParseOptions(arguments, config.defaults);
        std::string error = parsed.error;
        if (error.empty() && !parsed.options.positional.empty())
            error = TrFormat("a line holds one option, not '%1%'", {arguments.front()});
        if (error.empty() && !parsed.onlyDefaults)
            error = TrFormat("'%1%' is no setting a config file can give", {arguments.front()});
        if (!error.empty()) {
            // i counts from zero and includes blank and comment lines, so the number matches what
            // an editor shows.
            config.error = path + ":" + std::to_string(i + 1) + ": " + error;
            return config;
        }
        config.defaults = std::move(parsed.options);
    }
    return config;
}

}  // namespace tintora
