// Whole-file reading and writing with the text-mode rules that sources and words files follow.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// Applies text-mode reading to raw bytes: CR LF becomes LF and a 0x1A byte ends the text.
std::string ToTextMode(std::string raw);

// Where reading may stop: a 0x1A byte ends every text, and a source is converted only up to
// its first NUL byte, so reading a source stops after it (the NUL is kept): an endless input
// such as /dev/zero then ends at once. Text that begins with a UTF-16 byte-order mark is read
// whole, since its characters hold those bytes.
enum class TextEnd { AtEndMark, AtNulOrEndMark };

// The raw bytes of a file up to the end of its text; nullopt when it cannot be opened or read
// (missing, a directory, no permission), with errno saying why.
std::optional<std::string> ReadFileBytes(const std::string& path, TextEnd end);
// At most the first size bytes of a file; nullopt as for ReadFileBytes, errno saying why.
std::optional<std::string> ReadFileHead(const std::string& path, size_t size);
// The same for an already open stream (standard input).
std::optional<std::string> ReadStreamBytes(std::istream& in, TextEnd end);
// A whole file in text mode (ToTextMode of its bytes).
std::optional<std::string> ReadTextFile(const std::string& path, TextEnd end = TextEnd::AtEndMark);

// Splits text at LF; the LF is not part of a line and the last line needs none.
std::vector<std::string_view> SplitLines(std::string_view text);

enum class WriteStatus { Ok, OpenFailed, WriteFailed };

// Empties a file that exists and is no symbolic link, and writes the bytes into it as they are.
WriteStatus OverwriteExistingFile(const std::string& path, std::string_view bytes);

// A file written in pieces, whole or not at all: the pieces go into a new file beside it that
// Commit puts in its place, so a write that fails or is interrupted (by an error, a signal or
// the object's end without Commit) leaves an existing file as it was and no temporary file
// behind. An existing file keeps its permission bits (one that may not be written is refused);
// a symbolic link is followed. Devices and pipes are written directly.
class FileReplacement {
  public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when nothing could be created; Commit then reports OpenFailed.
    bool IsOpen() const { return fd_ >= 0; }
    // Appends bytes; after a failed write the rest is dropped and Commit reports WriteFailed.
    void Write(std::string_view bytes);
    // Puts the written file in place. OpenFailed: nothing could be created; WriteFailed: the
    // bytes did not all arrive (the old file is left as it was).
    WriteStatus Commit();
    // The errno of the first step that failed, or 0.
    int Error() const { return error_; }

  private:
    void Discard();
    void Unregister();

    std::string target_;
    std::string sibling_;  // empty when the target is written directly
    int fd_ = -1;
    bool replaces_ = false;  // an existing file is replaced: it keeps its bits, and fsync
    unsigned mode_ = 0;
    long long written_ = 0;  // bytes written so far
    bool failed_ = false;
    int error_ = 0;
    bool registered_ = false;  // for removal on a signal
};

// Writes the bytes as they are into a file, whole or not at all, as FileReplacement does.
WriteStatus WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace tintora
