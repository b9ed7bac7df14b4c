// Option parsing, driven by one table of the options.
#include "app/options.h"

#include <charconv>
#include <set>
#include <variant>

#include "platform/translation.h"

namespace tintora {
namespace {

// What an option sets: a flag, a text value or a positive number.
using Target = std::variant<bool Options::*, std::string Options::*, int Options::*>;

// One table row, tying the spellings of an option to the field it sets. The type held in target
// decides the syntax: a bool member takes no value, a string or int member needs one.
struct OptionEntry {
    const char* shortName;  // "-o", or nullptr
    const char* longName;   // "--output"
    Target target;
    bool isDefault = false;  // a setting the config file may give: not an action, not a file
};

// Names are matched whole against this table, so "--out" does not stand for "--output". FindOption
// returns a pointer into it, and ParseOptions uses that pointer as the option's identity.
const OptionEntry kOptions[] = {
    {"-h", "--help", &Options::help},
    {nullptr, "--version", &Options::version},
    {nullptr, "--list-languages", &Options::listLanguages},
    {nullptr, "--page", &Options::page, true},
    {nullptr, "--encoding", &Options::encoding, true},
    {nullptr, "--words-dir", &Options::wordsDir, true},
    {"-o", "--output", &Options::output},
    {"-d", "--output-dir", &Options::outputDir},
    {"-r", "--recursive", &Options::recursive},
    {"-l", "--language", &Options::language, true},
    {"-j", "--jobs", &Options::jobs, true},
    {nullptr, "--line-numbers", &Options::lineNumbers, true},
    {nullptr, "--tab-width", &Options::tabWidth, true},
    {"-q", "--quiet", &Options::quiet, true},
    {nullptr, "--verbose", &Options::verbose, true},
    {nullptr, "--profile", &Options::profile},
    {nullptr, "--check", &Options::check},
    {nullptr, "--theme", &Options::theme, true},
    {nullptr, "--list-themes", &Options::listThemes},
    {nullptr, "--no-config", &Options::noConfig},
    {"-f", "--format", &Options::format, true},
    {nullptr, "--css-file", &Options::cssFile},
    {nullptr, "--colors", &Options::colours, true},
    {nullptr, "--lines", &Options::lines},
    {nullptr, "--line-start", &Options::lineStart},
    {nullptr, "--mark-lines", &Options::markLines},
};

// The option an argument names, and the value written into the argument itself, if any.
const OptionEntry* FindOption(const std::string& argument, std::string& inlineValue,
                              bool& hasInlineValue) {
    // The caller has already taken out "-", "--" and empty arguments, so at least two characters
    // are present and the substr(2) of a short option stays in range.
    const bool isLong = argument.starts_with("--");
    const std::string name =
        isLong ? argument.substr(0, argument.find('=')) : argument.substr(0, 2);
    // A value counts as present even when it is empty: "--output=" has one, "--output" does not.
    hasInlineValue = isLong ? name.size() < argument.size() : argument.size() > 2;
    // "--jobs=4" gives "4" from position 7, and "-j4" gives "4" from position 2. For "--jobs" the
    // min holds the start at the length, 6, which yields an empty string; position 7 would make
    // substr throw.
    inlineValue = argument.substr(isLong ? std::min(name.size() + 1, argument.size()) : 2);
    for (const OptionEntry& option : kOptions) {
        if (name == option.longName || (option.shortName && name == option.shortName))
            return &option;
    }
    return nullptr;
}

// The whole text must be a number: "4x" stops early, "-3" and "0" fail the last test, and a number
// too large for int sets error.
bool ParsePositive(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value > 0;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const Options& defaults) {
    ParsedOptions parsed;
    // Parsing starts from the defaults and only overwrites what is given. A flag that is true
    // there stays true, since no argument turns a flag off.
    parsed.options = defaults;
    Options& options = parsed.options;
    bool optionsEnded = false;
    std::set<const OptionEntry*> given;  // the options with a value seen so far
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // optionsEnded is tested first, so after "--" even "-q" or a second "--" is positional.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            options.positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        const OptionEntry* option = FindOption(argument, value, hasValue);
        // A flag with something attached is refused as unknown, so "--page=1" fails and "-qr" is
        // not read as "-q -r".
        if (!option || (hasValue && std::holds_alternative<bool Options::*>(option->target))) {
            parsed.error = TrFormat("unknown option '%1%'", {argument});
            return parsed;
        }
        // One option that is not a default setting makes this false for the rest of the run.
        parsed.onlyDefaults = parsed.onlyDefaults && option->isDefault;
        if (const auto* flag = std::get_if<bool Options::*>(&option->target)) {
            options.*(*flag) = true;
            continue;
        }
        // Messages use the spelling the user chose. An argument without "--" can only have matched
        // a short name, so shortName is not null here.
        const std::string name = argument.starts_with("--") ? option->longName : option->shortName;
        if (!hasValue && i + 1 >= arguments.size()) {
            parsed.error = TrFormat("option '%1%' needs a value", {name});
            return parsed;
        }
        // The next argument is taken whatever it looks like, so "-o -q" writes to a file named
        // "-q". Advancing i keeps it from being read again as an option.
        if (!hasValue)
            value = arguments[++i];
        // The set holds table entries, not spellings, so "-j 2 --jobs 4" counts as a repeat; the
        // later value, 4, wins.
        if (!given.insert(option).second) {
            parsed.warnings.push_back(
                TrFormat("option '%1%' is given more than once; '%2%' is used", {name, value}));
        }
        if (const auto* text = std::get_if<std::string Options::*>(&option->target)) {
            options.*(*text) = value;
        } else if (!ParsePositive(value, options.*std::get<int Options::*>(option->target))) {
            parsed.error =
                TrFormat("option '%1%' needs a positive number, not '%2%'", {name, value});
            return parsed;
        }
    }
    return parsed;
}

}  // namespace tintora
