// Reading, finding and applying themes.
#include "lang/theme.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "lang/words_file_parser.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// Turns theme text into a Theme and gives the rules of a RuleSet its look. LoadTheme finds the
// file for a name or path and hands its text to ParseTheme, which passes each setting to
// TakeSetting and stops at the first complaint. Page settings gather in optionals first, so that a
// required one left out can be told from one set to black. ApplyTheme then restyles the rules that
// name a role, with Theme::StyleOf falling back through parent roles; it must run after the rules
// are loaded, since it changes only those already present.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = TrimBlanks(text)).empty()) {
        // The last word has no blank after it: find_first_of then gives npos, which min turns into
        // the rest of the text.
        const size_t end = std::min(text.find_first_of(kLineBlanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// "#RRGGBB" with "bold" and "italic" after it as wanted; nullopt with the complaint in error.
std::optional<ThemeStyle> StyleOf(std::string_view value, std::string& error) {
    const std::vector<std::string_view> words = Words(value);
    // An empty value has no first word, so it gets the same complaint as a malformed colour.
    const std::optional<uint32_t> colour = words.empty() ? std::nullopt : ParseHtmlColour(words[0]);
    if (!colour) {
        error = TrFormat("'%1%' does not begin with a colour #RRGGBB", {std::string(value)});
        return std::nullopt;
    }
    ThemeStyle style{*colour};
    // The two words may come in either order and may repeat, but the first other word rejects the
    // whole value.
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "bold") {
            style.bold = true;
        } else if (words[i] == "italic") {
            style.italic = true;
        } else {
            error = TrFormat("'%1%' is neither bold nor italic", {std::string(words[i])});
            return std::nullopt;
        }
    }
    return style;
}

// The colours around the code, each required once.
struct PageColours {
    std::optional<bool> dark;
    std::optional<uint32_t> background, lineNumbers, markedLine;
};

// Reads one "key = value" into the theme; the complaint, or empty.
std::string TakeSetting(std::string_view key, std::string_view value, Theme& theme,
                        PageColours& page) {
    if (key == "kind") {
        if (value != "light" && value != "dark")
            return TrFormat("kind must be light or dark, not '%1%'", {std::string(value)});
        page.dark = value == "dark";
        return {};
    }
    if (key == "counterpart") {
        theme.counterpart = value;
        return {};
    }
    std::string error;
    const std::map<std::string_view, std::optional<uint32_t>*> colours{
        {"background", &page.background},
        {"line-numbers", &page.lineNumbers},
        {"marked-line", &page.markedLine}};
    if (const auto found = colours.find(key); found != colours.end()) {
        *found->second = ParseHtmlColour(value);
        // Tests whether the optional holds a colour, not the colour itself: "#000000" parses to 0
        // and still counts as set.
        return *found->second ? "" : TrFormat("'%1%' is no colour #RRGGBB", {std::string(value)});
    }
    const std::optional<Role> role = RoleOfName(key);
    if (!role)
        return TrFormat("unknown key '%1%'", {std::string(key)});
    // The required "text" key arrives here too, as a role name. A failed value empties the slot,
    // but error is then non-empty and ParseTheme gives up the theme. A repeated key replaces the
    // earlier style.
    theme.roles[static_cast<size_t>(*role)] = StyleOf(value, error);
    return error;
}

}  // namespace

ThemeStyle Theme::StyleOf(Role role) const {
    // With only text and keyword styled, Builtin tries its own slot, then Type, then takes the
    // style of Keyword. Every parent chain ends at None, which ends the loop.
    for (; role != Role::None; role = ParentRole(role)) {
        if (const std::optional<ThemeStyle>& style = roles[static_cast<size_t>(role)])
            return *style;
    }
    // Role::None comes straight here and gets the text style. The dereference relies on that style
    // being set, which ParseTheme demands; a Theme built any other way must set it before this
    // call.
    return *roles[static_cast<size_t>(Role::Text)];
}

std::string ThemeError::Message() const {
    return line == 0 ? text : path + ":" + std::to_string(line) + ": " + text;
}

ThemeResult ParseTheme(std::string_view text, const std::string& name, const std::string& path) {
    Theme theme;
    theme.name = name;
    theme.path = path;
    PageColours page;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        // A "#" starts a comment only at the beginning of a line, because values contain it too:
        // in "text = #000000 # note" the second "#" is refused as neither bold nor italic.
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        // Stands as the complaint for a line without "="; otherwise TakeSetting's answer, empty on
        // success, replaces it.
        std::string error = Tr("a line must read 'key = value'");
        if (equals != std::string_view::npos) {
            error = TakeSetting(TrimBlanks(line.substr(0, equals)),
                                TrimBlanks(line.substr(equals + 1)), theme, page);
        }
        if (!error.empty())
            return {std::nullopt, {path, i + 1, error, false}};
    }
    const std::pair<bool, const char*> required[] = {
        {page.dark.has_value(), "kind"},
        {page.background.has_value(), "background"},
        {theme.roles[static_cast<size_t>(Role::Text)].has_value(), "text"},
        {page.lineNumbers.has_value(), "line-numbers"},
        {page.markedLine.has_value(), "marked-line"}};
    for (const auto& [present, key] : required) {
        if (!present)
            return {std::nullopt,
                    {path, std::max<size_t>(lines.size(), 1),
                     TrFormat("the theme has no %1%", {key}), false}};
    }
    theme.dark = *page.dark;
    theme.background = *page.background;
    theme.lineNumbers = *page.lineNumbers;
    theme.markedLine = *page.markedLine;
    return {std::move(theme), {}};
}

std::vector<std::string> ThemeDirectories(const std::string& dataHome, const std::string& home,
                                          const std::string& moduleDirectory) {
    std::vector<std::string> directories;
    // Without this check an empty user directory would add "/themes" at the file system's root.
    if (const std::string user = UserDataDirectory(dataHome, home); !user.empty())
        directories.push_back(user + "/themes");
    directories.push_back(moduleDirectory + "/themes");
    directories.push_back(moduleDirectory + "/../share/tintora/themes");
    return directories;
}

std::vector<ThemeFile> ListThemes(const std::vector<std::string>& directories) {
    std::map<std::string, std::string> byName;
    for (const std::string& directory : directories) {
        for (const std::string& path : ListDirectory(directory, kThemeSuffix)) {
            const std::string file = path.substr(path.rfind(kPathSeparator) + 1);
            // try_emplace leaves a name already present alone, which is what lets earlier
            // directories win. The map also puts the names in sorted order.
            byName.try_emplace(file.substr(0, file.size() - std::string_view(kThemeSuffix).size()),
                               path);
        }
    }
    std::vector<ThemeFile> themes;
    for (auto& [name, path] : byName)
        themes.push_back({name, std::move(path)});
    return themes;
}

ThemeResult LoadTheme(const std::string& nameOrPath, const std::vector<std::string>& directories) {
    std::string path = nameOrPath;
    // With no separator rfind gives npos, and adding 1 wraps it to 0, so the whole string is kept.
    std::string name = nameOrPath.substr(nameOrPath.rfind(kPathSeparator) + 1);
    if (name.ends_with(kThemeSuffix))
        name.resize(name.size() - std::string_view(kThemeSuffix).size());
    // A bare "dark.theme" is looked up as the theme "dark" in the directories; to read such a file
    // from the current directory it must be given as "./dark.theme".
    if (nameOrPath.find(kPathSeparator) == std::string::npos) {
        const std::vector<ThemeFile> themes = ListThemes(directories);
        const auto found = std::find_if(themes.begin(), themes.end(),
                                        [&](const ThemeFile& theme) { return theme.name == name; });
        if (found == themes.end()) {
            std::string known;
            for (const ThemeFile& theme : themes)
                known += (known.empty() ? "" : " ") + theme.name;
            return {
                std::nullopt,
                {{}, 0, TrFormat("unknown theme '%1%' (themes: %2%)", {nameOrPath, known}), true}};
        }
        path = found->path;
    }
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return {std::nullopt,
                {{},
                 0,
                 TrFormat("%1%: the theme cannot be read (%2%)", {path, SystemReason(errno)}),
                 false}};
    return ParseTheme(*text, name, path);
}

void ApplyTheme(const Theme& theme, RuleSet& rules) {
    const auto apply = [&](std::vector<HighlightRule>& group) {
        for (HighlightRule& rule : group) {
            if (rule.style.role == Role::None)
                continue;
            // isComment, tagPairId and the role itself stay as they are, so a second theme applied
            // later finds the same roles and fully replaces the first one's look.
            const ThemeStyle style = theme.StyleOf(rule.style.role);
            rule.style.colour = style.colour;
            rule.style.bold = style.bold;
            rule.style.italic = style.italic;
        }
    };
    apply(rules.wordRules);
    apply(rules.numberRules);
    apply(rules.ifZeroRules);
    for (std::vector<HighlightRule>& group : rules.regexGroups)
        apply(group);
}

}  // namespace tintora
