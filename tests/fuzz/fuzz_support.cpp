/*
 * Gives the fuzz targets their failing check, which prints the place and aborts, and a words file
 * in memory, reached through its descriptor's path under /proc and emptied before each rewrite.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tintora::fuzz {

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

MemoryFile::MemoryFile() : fd_(memfd_create("tintora-fuzz", MFD_CLOEXEC)) {
    FUZZ_CHECK(fd_ >= 0, "memfd_create");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
    ::close(fd_);
}

void MemoryFile::Replace(std::string_view bytes) {
    FUZZ_CHECK(::ftruncate(fd_, 0) == 0, "ftruncate");
    size_t done = 0;
    while (done < bytes.size()) {
        // pwrite may store fewer bytes than asked, so each round continues at offset done.
        const ssize_t written =
            ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        FUZZ_CHECK(written > 0, "pwrite");
        done += static_cast<size_t>(written);
    }
}

}  // namespace tintora::fuzz
