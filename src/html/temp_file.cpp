// Exclusive creation, rewriting and removal of the preview file.
#include "html/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/signal_cleanup.h"

namespace tintora {
namespace {

constexpr int kMaxNumber = 9999;
constexpr char kCreateFailedMessage[] = "に一時ファイルを作成できませんでした。";

}  // namespace

std::string TemporaryDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory = fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
    if (directory.back() != kPathSeparator)
        directory += kPathSeparator;
    return directory;
}

CMyTempFile::~CMyTempFile() {
    if (m_created) {
        UnregisterForRemovalOnSignal(m_path);
        ::unlink(m_path.c_str());
    }
}

bool CMyTempFile::Create(const std::string& prefix, std::string extension) {
    m_created = false;
    m_tempDir = TemporaryDirectory();
    if (!extension.empty())
        extension = "." + extension;
    for (int number = 0; number <= kMaxNumber; ++number) {
        const std::string name = m_tempDir + prefix + std::to_string(number) + extension;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            m_created = true;
            m_path = name;
            RegisterForRemovalOnSignal(m_path);
            return true;
        }
        // Only a taken name is worth trying the next number for; a missing or read-only
        // directory fails the same way for every name.
        if (errno != EEXIST)
            break;
    }
    if (m_reportError)
        m_reportError(m_tempDir + kCreateFailedMessage);
    return false;
}

bool CMyTempFile::Rewrite(std::string_view text) {
    if (!m_created)
        return false;
    // No O_CREAT: a file that has gone since Create is not made again under a name others
    // could have taken meanwhile, and a link put in its place is not followed.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace tintora
