// Option parsing.
#include "app/options.h"

namespace tintora {
namespace {

// Takes the value of a value option; false when it is missing.
bool TakeValue(const std::vector<std::string>& arguments, size_t& i, const std::string& inlineValue,
               bool hasInlineValue, std::string& value) {
    if (hasInlineValue) {
        value = inlineValue;
        return true;
    }
    if (i + 1 >= arguments.size())
        return false;
    value = arguments[++i];
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.positional.push_back(argument);
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string inlineValue = hasValue ? argument.substr(equals + 1) : std::string();
        bool* flag = nullptr;
        std::string* value = nullptr;
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            flag = &options.help;
        } else if (argument == "--version") {
            flag = &options.version;
        } else if (argument == "--list-languages") {
            flag = &options.listLanguages;
        } else if (argument == "--page") {
            flag = &options.page;
        } else if (name == "--encoding") {
            value = &options.encoding;
        } else if (name == "--words-dir") {
            value = &options.wordsDir;
        } else {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
        if (flag)
            *flag = true;
        if (value && !TakeValue(arguments, i, inlineValue, hasValue, *value)) {
            parsed.error = "option '" + name + "' needs a value";
            return parsed;
        }
    }
    return parsed;
}

}  // namespace tintora
