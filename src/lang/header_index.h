// The first lines of a words directory's files, kept in an index file in the user's cache so
// that finding a language does not open every words file. The index is only a copy: it is
// used when every file it names is unchanged and the directory holds no other, rewritten when
// not, and never needed (without a cache folder, or one that cannot be written, the files are
// read as before).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tintora {

struct FirstLine {
    std::string path;  // the words file
    std::optional<std::string>
        line;  // its first line in text mode; nullopt when empty or unreadable
};

// The first line as text-mode reading gives it, without its line end.
std::optional<std::string> ReadFirstLine(const std::string& path);

struct HeaderIndexPlace {
    std::string directory;  // where the index files are kept; empty for none
    // How much older than the reading every time of the files and of their directory must be
    // for an index of them to be written: a change made in the same tick of the file system's
    // clock as the reading could leave their times as they were.
    std::chrono::nanoseconds settled = std::chrono::seconds(2);
};

// The first line of each *.txt in directory, in file-name order; through the index kept for
// this directory in index.directory, if any.
std::vector<FirstLine> ReadFirstLines(const std::string& directory, const HeaderIndexPlace& index);

// The index file of directory in indexDirectory.
std::string HeaderIndexPath(const std::string& directory, const std::string& indexDirectory);

}  // namespace tintora
