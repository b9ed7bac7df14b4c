// A fresh temporary directory per test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintora::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes bytes to name inside the directory and returns the full path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
// The names of the entries of a directory, sorted.
std::vector<std::string> FileNames(const std::string& directory);

}  // namespace tintora::testing
