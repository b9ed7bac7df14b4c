// std::filesystem behind the path helpers; errors become empty results, never exceptions.
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ascii.h"

namespace tintora {
namespace fs = std::filesystem;

// Some of these functions only cut or join strings, while the others ask the system through
// error_code overloads or stat. The program directory comes from the target of /proc/self/exe with
// its last component cut off, unless the environment names one. The user directories are built
// purely from values the caller passes in.
std::string GetModulePath() {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string DirectoryOf(const std::string& path) {
    // "/usr/bin/tintora" gives "/usr/bin", without a trailing separator, so whoever appends a name
    // must add one.
    const size_t last = path.rfind(kPathSeparator);
    return last == std::string::npos ? path : path.substr(0, last);
}

std::string GetModuleDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* handedDown = std::getenv(kProgramDirectoryVariable); handedDown && *handedDown)
        return handedDown;
    return DirectoryOf(GetModulePath());
}

std::string CurrentDirectory() {
    std::error_code error;
    const fs::path path = fs::current_path(error);
    return error ? std::string() : path.string();
}

std::string CompletePath(const std::string& argument, const std::string& currentDirectory) {
    // A separator byte is never part of a multi-byte character, so a plain search is exact.
    if (argument.find(kPathSeparator) != std::string::npos)
        return argument;
    // With "/home/u" as the current directory, "a.txt" becomes "/home/u/a.txt", while "./a.txt"
    // has already been returned unchanged.
    return currentDirectory + kPathSeparator + argument;
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::string UserDataDirectory(const std::string& dataHome, const std::string& home) {
    if (!dataHome.empty())
        return dataHome + "/tintora";
    return home.empty() ? std::string() : home + "/.local/share/tintora";
}

std::string UserCacheDirectory(const std::string& cacheHome, const std::string& home) {
    if (!cacheHome.empty())
        return cacheHome + "/tintora";
    return home.empty() ? std::string() : home + "/.cache/tintora";
}

bool IsStandardInput(const std::string& path) {
    struct stat input, file;
    // Both structures are compared only after both calls have filled them. The device is needed
    // too, since inode numbers repeat between file systems.
    return ::fstat(STDIN_FILENO, &input) == 0 && ::stat(path.c_str(), &file) == 0 &&
           input.st_dev == file.st_dev && input.st_ino == file.st_ino;
}

std::optional<FileVersion> VersionOf(const std::string& path) {
    struct stat file;
    if (::stat(path.c_str(), &file) != 0)
        return std::nullopt;
    // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
    return FileVersion{static_cast<uintmax_t>(file.st_size),
                       int64_t{file.st_mtim.tv_sec} * 1'000'000'000 + file.st_mtim.tv_nsec};
}

std::vector<std::string> ListDirectory(const std::string& directory, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms keep opening and advancing from throwing; a failure in either ends the
    // loop.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        // The length test must come first, or the unsigned subtraction would wrap and substr would
        // throw. For "a.txt" and ".TXT" the tail starts at 5 - 4 = 1. An empty suffix matches
        // every name.
        if (name.size() >= suffix.size() &&
            EqualsIgnoringAsciiCase(std::string_view(name).substr(name.size() - suffix.size()),
                                    suffix))
            names.push_back(std::move(name));
    }
    // Directory iteration has no defined order, hence the sort.
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = directory + kPathSeparator + name;
    return names;
}

}  // namespace tintora
