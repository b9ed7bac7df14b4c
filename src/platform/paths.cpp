// std::filesystem behind the path helpers; errors become empty results, never exceptions.
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tintora {
namespace fs = std::filesystem;

namespace {

bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix) {
    if (name.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(a) == lower(b);
    });
}

}  // namespace

std::string GetModulePath() {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string DirectoryOf(const std::string& path) {
    const size_t last = path.rfind(kPathSeparator);
    return last == std::string::npos ? path : path.substr(0, last);
}

std::string GetModuleDirectory() {
    return DirectoryOf(GetModulePath());
}

std::string CurrentDirectory() {
    std::error_code error;
    const fs::path path = fs::current_path(error);
    return error ? std::string() : path.string();
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::vector<std::string> ListDirectory(const std::string& directory, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWithIgnoringCase(name, suffix))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = directory + kPathSeparator + name;
    return names;
}

}  // namespace tintora
