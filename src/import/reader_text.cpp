/*
 * Cuts white space off both ends of a text and reduces file-name patterns to plain extensions or
 * names; neither function keeps state.
 */
#include "import/reader_text.h"

namespace tintora::import {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Past this check a character to keep exists, so find_last_not_of cannot give npos either.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void AddFileName(const std::string& glob, std::vector<std::string>& fileNames) {
    if (glob.starts_with("*.") && glob.find_first_of("*?[", 2) == std::string::npos)
        fileNames.push_back(glob.substr(2));
    else if (!glob.empty() && glob.find_first_of("*?[") == std::string::npos)
        fileNames.push_back(glob);
}

}  // namespace tintora::import
