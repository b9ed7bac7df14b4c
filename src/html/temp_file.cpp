// Exclusive creation, rewriting and removal of the preview file.
#include "html/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/signal_cleanup.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

constexpr int kMaxNumber = 9999;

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
        m_reportError(TrFormat("A temporary file could not be made in %1%.", {m_tempDir}));
    return false;
}

bool CMyTempFile::Rewrite(std::string_view text) {
    // Not created again: a file that has gone since Create is not made anew under a name others
    // could have taken meanwhile, and a link put in its place is not followed.
    return m_created && OverwriteExistingFile(m_path, text) == WriteStatus::Ok;
}

}  // namespace tintora
