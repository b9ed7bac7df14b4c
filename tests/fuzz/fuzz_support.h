// What the fuzz targets share: a file that lives only in memory, and a check that aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Aborts with a message, so libFuzzer saves the input, when a property of the code fails.
#define FUZZ_CHECK(condition, what) \
    ((condition) ? (void)0 : tintora::fuzz::Fail(__FILE__, __LINE__, what))

namespace tintora::fuzz {

[[noreturn]] void Fail(const char* file, int line, const char* what);

// A file without a directory entry, reachable by path for code that reads files by name.
// Each Replace rewrites it whole; it is gone when the process ends, however it ends.
class MemoryFile {
  public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void Replace(std::string_view bytes);
    const std::string& path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tintora::fuzz
