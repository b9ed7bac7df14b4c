// The languages on offer: one words file each, known by its header line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii.h"

namespace tintora {

struct WordsFileInfo {
    std::string name;         // display name, case kept
    std::string path;         // full path of the words file
    std::string command;      // batch key, ASCII letters upper-cased
    int32_t priority = 1000;  // smaller first
    // File names it claims: the part after the last dot, a whole name ("Makefile"), or a
    // name's beginning up to a dot ("Makefile.*" claims "Makefile.am" and "Makefile.in").
    std::vector<std::string> extensions;
    // Programs it claims on a "#!" first line ("sh", "python").
    std::vector<std::string> interpreters;

    bool operator==(const WordsFileInfo&) const = default;
};

// Reads the first line of a words file; a record when the header names a language and a key.
std::optional<WordsFileInfo> ReadWordsFileHeader(const std::string& path);
// The same for the first line itself (without its line end); the record's path is empty.
std::optional<WordsFileInfo> ParseWordsFileHeader(std::string_view firstLine);

// Scans directory for *.txt in file-name order and returns the valid languages, stably
// ordered by priority. nullopt when the directory is missing or holds no candidate file; an
// empty list when candidates exist but none has a valid header. With an index directory, the
// headers are read through the index kept there (see header_index.h).
std::optional<std::vector<WordsFileInfo>> LoadLanguageRegistry(
    const std::string& directory, const std::string& indexDirectory = {});

// atoi's reading of a header's PRIORITY (blanks, sign, digits up to the first other
// character), saturated to 32 bits.
int32_t ParseInteger(std::string_view text);

// The languages with the user's own words files added: a user's file replaces the language
// of the same key, and the list is ordered by priority again.
std::vector<WordsFileInfo> WithUserLanguages(std::vector<WordsFileInfo> languages,
                                             const std::string& userDirectory,
                                             const std::string& indexDirectory = {});

// The words directory to use: overrideDir when given, else words/ beside the program, else
// the installed share directory. Empty when none exists.
std::string FindWordsDirectory(const std::string& overrideDir, const std::string& moduleDirectory);
// The directories FindWordsDirectory looks at, in its order.
std::vector<std::string> WordsDirectoryCandidates(const std::string& overrideDir,
                                                  const std::string& moduleDirectory);

// Index of the first language whose key equals ToUpperAscii(key); 0 when none does.
size_t FindLanguageByCommand(const std::vector<WordsFileInfo>& languages, std::string_view key);

// The language that claims a file by its name (ASCII case ignored): the first in list order
// that claims the whole name, else the part after its last dot, else the start of the name
// ("Makefile.*"); or else by the program of its "#!" first line (also behind /usr/bin/env,
// and with a version such as python3.11); nullopt when none does.
std::optional<size_t> FindLanguageForFile(const std::vector<WordsFileInfo>& languages,
                                          std::string_view fileName, std::string_view firstLine);

// Path of entry index, or of entry 0 when index is out of range. languages must not be empty.
const std::string& GetWordsFilePath(const std::vector<WordsFileInfo>& languages, long index);

}  // namespace tintora
