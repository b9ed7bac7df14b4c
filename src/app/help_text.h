// The texts of --help and --list-languages.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "lang/language_registry.h"

namespace tintora {

// "Usage: tintora [OPTION]... SOURCE OUTPUT KEY" and a line feed, in the user's language.
std::string BatchUsage();

// A language name (in its words file's code page; "auto": found from the name) in UTF-8, as the
// terminal speaks it.
std::string ForTerminal(const std::string& name, const std::string& encoding);

// One line per language: key, name, priority, path, extensions, interpreters (tab-separated).
// Names are shown in UTF-8, read in encoding ("auto": found from the name).
void PrintLanguages(std::ostream& out, const std::vector<WordsFileInfo>& languages,
                    const std::string& encoding);
// The usage, the options, the environment, the exit statuses and the languages.
void PrintHelp(std::ostream& out, const std::vector<WordsFileInfo>& languages,
               const std::string& encoding);

}  // namespace tintora
