// Themes: the look of each role, the page's background and the colours around the code, kept
// in small text files so that a user can change the look of every language at once.
//
// A theme file, NAME.theme, holds one "key = value" a line; blank lines and lines starting
// with "#" are comments. kind (light or dark), background, text, line-numbers and
// marked-line are required; counterpart names the theme of the other kind. Every role name
// (lang/roles.h) is a key too, with a value "#RRGGBB" followed by "bold" and "italic" as
// wanted. A role the theme leaves out looks like its parent role.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/roles.h"
#include "lang/rules.h"

namespace tintora {

inline constexpr char kThemeSuffix[] = ".theme";

// Colours are 0x00BBGGRR, as in TextStyle.
struct ThemeStyle {
    uint32_t colour = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const ThemeStyle&) const = default;
};

struct Theme {
    std::string name;  // the file name without ".theme"
    std::string path;
    bool dark = false;
    std::string counterpart;  // the theme of the other kind, if any
    uint32_t background = 0xFFFFFF;
    uint32_t lineNumbers = 0x909090;
    uint32_t markedLine = 0xFFFFFF;
    std::array<std::optional<ThemeStyle>, kRoleCount> roles;  // [Text] is always set

    // The role's own style, or its nearest parent's.
    ThemeStyle StyleOf(Role role) const;
};

// What went wrong with a theme, for a message: "path:line: text", or "text" with no line.
struct ThemeError {
    std::string path;
    size_t line = 0;  // 0: the file as a whole
    std::string text;
    bool unknownName = false;  // no theme has the name asked for
    std::string Message() const;
};

struct ThemeResult {
    std::optional<Theme> theme;
    ThemeError error;  // when there is no theme
};

// Reads a theme file's text; the name and path are taken as given.
ThemeResult ParseTheme(std::string_view text, const std::string& name, const std::string& path);

struct ThemeFile {
    std::string name;
    std::string path;
};

// The theme folders in the order they win: the user's (XDG data folder), then the shipped
// ones beside the program.
std::vector<std::string> ThemeDirectories(const std::string& dataHome, const std::string& home,
                                          const std::string& moduleDirectory);
// Every theme of the folders by name; a name found in an earlier folder hides later ones.
std::vector<ThemeFile> ListThemes(const std::vector<std::string>& directories);
// The theme of a name (or of a path, when it holds a "/"). An unknown name is an error that
// lists the themes there are.
ThemeResult LoadTheme(const std::string& nameOrPath, const std::vector<std::string>& directories);

// Gives every rule that names a role the theme's look for it; other rules keep theirs.
void ApplyTheme(const Theme& theme, RuleSet& rules);

}  // namespace tintora
