// tintora --check: finds the mistakes in words files that the reader passes over in silence.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lang/language_registry.h"

namespace tintora {

struct Finding {
    std::string path;
    size_t line = 0;  // 1-based
    bool error = true;
    std::string text;
};

// Checks each file on its own (header, tag lines, content lines, rules) and all of them
// together with the other languages of the words directory (no key declared twice; a file
// there of the same name counts as the checked file's copy). Files are read in encoding
// ("auto": found for each file).
std::vector<Finding> CheckWordsFiles(const std::vector<std::string>& paths,
                                     const std::vector<WordsFileInfo>& otherLanguages,
                                     const std::string& encoding);

// "path:line: error: text" per finding, then "N errors, M warnings in K files".
std::string FormatFindings(const std::vector<Finding>& findings, size_t files);

}  // namespace tintora
