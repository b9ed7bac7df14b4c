// Paths and directories: the program's own location, directory tests and listings.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tintora {

inline constexpr char kPathSeparator = '/';

// Full path of the running program; empty if the system does not tell.
std::string GetModulePath();
// The part of path before its last separator; all of path when it has none.
std::string DirectoryOf(const std::string& path);
// The directory of the program the user started: the running program's, or the one named in
// kProgramDirectoryVariable by the program that started this one as its helper.
std::string GetModuleDirectory();
inline constexpr char kProgramDirectoryVariable[] = "TINTORA_PROGRAM_DIR";
std::string CurrentDirectory();
bool DirectoryExists(const std::string& path);
// An argument without a directory separator becomes currentDirectory + "/" + argument.
std::string CompletePath(const std::string& argument, const std::string& currentDirectory);
// Whether both paths name one existing file (the same device and inode), however they are
// spelt: the same path, a symbolic link or a hard link.
bool IsSameFile(const std::string& a, const std::string& b);
// Whether the process's standard input is the existing file at path (a redirected file).
bool IsStandardInput(const std::string& path);

// What tells one version of a file from another: its size and its last modification time in
// nanoseconds.
struct FileVersion {
    uintmax_t size = 0;
    int64_t modified = 0;
    auto operator<=>(const FileVersion&) const = default;
};
// The version of the file at path (links followed); nothing when it cannot be examined.
std::optional<FileVersion> VersionOf(const std::string& path);

// The program's folder among the user's data ($XDG_DATA_HOME/tintora, else
// ~/.local/share/tintora); empty when neither variable is set.
std::string UserDataDirectory(const std::string& dataHome, const std::string& home);
// $XDG_CACHE_HOME/tintora, else ~/.cache/tintora; empty when neither is known.
std::string UserCacheDirectory(const std::string& cacheHome, const std::string& home);

// Full paths (directory + "/" + name) of the entries of directory whose names end in
// suffix (ASCII case ignored), in byte order of the names. Empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& directory, const std::string& suffix);

}  // namespace tintora
