// CMyTempFile: the numbered temporary file that receives the preview page.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tintora {

// $TMPDIR when it is set and not empty, else /tmp; always ending in a separator.
std::string TemporaryDirectory();

// Owns one file <temporary directory><prefix><N>.<extension>: Create takes the first N from 0 to
// 9999 whose name is still free, makes the file readable and writable by its owner alone, and
// the destructor deletes it (so does a terminating signal, once RemoveRegisteredFilesOnSignals
// is in force). Several running programs thus each get their own file, and no
// other user can read the page or slip a link in under its name.
class CMyTempFile {
  public:
    // Receives the warning (UTF-8 text, the directory followed by the reason) when Create fails.
    using ErrorReporter = std::function<void(const std::string& message)>;

    explicit CMyTempFile(ErrorReporter reportError) : m_reportError(std::move(reportError)) {}
    ~CMyTempFile();
    CMyTempFile(const CMyTempFile&) = delete;
    CMyTempFile& operator=(const CMyTempFile&) = delete;

    // Creates the file; false (after a report) when none of the names could be created.
    bool Create(const std::string& prefix, std::string extension);
    // Empties the file and writes text as it is; false when there is no file or the write failed.
    bool Rewrite(std::string_view text);
    bool IsCreated() const { return m_created; }
    // Empty until Create succeeds.
    const std::string& GetPath() const { return m_path; }

  private:
    ErrorReporter m_reportError;
    bool m_created = false;
    std::string m_tempDir;
    std::string m_path;
};

}  // namespace tintora
