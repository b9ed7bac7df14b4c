// The config file: default options, one a line, that the command line overrides.
#pragma once

#include <string>

#include "app/options.h"

namespace tintora {

// The config file's path: TINTORA_CONFIG when set, else $XDG_CONFIG_HOME/tintora/config, else
// ~/.config/tintora/config; empty when none of these is known.
std::string ConfigFilePath(const std::string& named, const std::string& configHome,
                           const std::string& home);

struct ConfigDefaults {
    Options defaults;
    std::string error;  // "path:line: text", or "path: text"; empty when the file is fine
};

// Reads the config file at path. Each line holds one option and its value ("--tab-width 4";
// the value is the rest of the line, so a path may hold blanks); blank lines and lines
// starting with "#" are comments. Only settings may be given, not actions or files. A missing
// file gives no defaults, unless required (the user named it).
ConfigDefaults ReadConfigFile(const std::string& path, bool required);

}  // namespace tintora
