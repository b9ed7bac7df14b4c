// POSIX file access behind the text-mode helpers.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <utility>

#include "platform/memory.h"
#include "platform/signal_cleanup.h"

namespace tintora {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor over to the caller.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now and reports whether the close (which may flush) succeeded.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Collects the bytes of a text as they are read, up to the byte that ends it.
class TextReader {
  public:
    TextReader(std::string& raw, TextEnd end)
        : raw_(raw),
          stops_(end == TextEnd::AtNulOrEndMark ? std::string_view("\x1A\0", 2)
                                                : std::string_view("\x1A")) {}

    // Appends the chunk up to the end of the text; false once the end has been seen. A NUL
    // that ends it is kept, so that the text still ends there for whoever reads it.
    bool Take(std::string_view chunk) {
        if (raw_.empty() && (chunk.starts_with("\xFF\xFE") || chunk.starts_with("\xFE\xFF")))
            stops_ = {};
        const size_t stop = FirstStop(chunk);
        if (stop == std::string_view::npos) {
            raw_.append(chunk);
            return true;
        }
        raw_.append(chunk.substr(0, chunk[stop] == '\0' ? stop + 1 : stop));
        return false;
    }

  private:
    // Where the first byte that ends the text lies in chunk, or npos. Each stop byte is looked
    // for with memchr, which is many times faster on a large text than a search for a set.
    size_t FirstStop(std::string_view chunk) const {
        size_t first = std::string_view::npos;
        for (const char stop : stops_) {
            if (const void* found = std::memchr(chunk.data(), stop, chunk.size()))
                first = std::min(
                    first, static_cast<size_t>(static_cast<const char*>(found) - chunk.data()));
        }
        return first;
    }

    std::string& raw_;
    std::string_view stops_;
};

// The file a write to path changes, the target of a symbolic link or else path itself, and
// its status when it exists. Links among the directories on the way need no resolving: the
// replacement is made beside the file and renamed within the same directory either way.
struct WrittenFile {
    std::string path;
    std::optional<struct stat> status;
};

WrittenFile FollowLinks(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return {path, std::nullopt};
    if (!S_ISLNK(info.st_mode))
        return {path, info};
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    WrittenFile target{resolved ? std::string(resolved.get()) : path, std::nullopt};
    if (::stat(target.path.c_str(), &info) == 0)
        target.status = info;
    return target;
}

// Creates a new, hidden file in target's directory, with the permission bits a new target
// would get; its name is put into name.
FileDescriptor CreateSibling(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = target.substr(directory.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = directory + "." + base + ".tintora-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return FileDescriptor(fd);
    }
    return FileDescriptor(-1);
}

}  // namespace

std::string ToTextMode(std::string raw) {
    raw.resize(std::min(raw.size(), raw.find('\x1A')));
    // Text without CR LF, the usual case on Linux, is left as it is; otherwise each stretch up
    // to a CR LF moves down over the CRs dropped so far.
    size_t out = raw.find("\r\n");
    if (out == std::string::npos)
        return raw;
    for (size_t in = out + 1; in < raw.size();) {
        const size_t next = std::min(raw.find("\r\n", in), raw.size());
        std::copy(raw.begin() + static_cast<std::ptrdiff_t>(in),
                  raw.begin() + static_cast<std::ptrdiff_t>(next),
                  raw.begin() + static_cast<std::ptrdiff_t>(out));
        out += next - in;
        in = next + 1;
    }
    raw.resize(out);
    return raw;
}

std::optional<std::string> ReadTextFile(const std::string& path, TextEnd end) {
    std::optional<std::string> raw = ReadFileBytes(path, end);
    if (!raw)
        return std::nullopt;
    return ToTextMode(std::move(*raw));
}

namespace {

// Opens a file to read it; -1 with errno set when it cannot be, a directory included.
FileDescriptor OpenForReading(const std::string& path, struct stat& info) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return FileDescriptor(-1);
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return FileDescriptor(-1);
    }
    return FileDescriptor(file.Release());
}

// read(), tried again when a signal interrupts it.
ssize_t ReadSome(int fd, char* buffer, size_t size) {
    ssize_t got;
    while ((got = ::read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, TextEnd end) {
    struct stat info;
    const FileDescriptor file = OpenForReading(path, info);
    if (file.get() < 0)
        return std::nullopt;
    std::string raw;
    if (S_ISREG(info.st_mode))
        ReserveLarge(raw, static_cast<size_t>(info.st_size));
    TextReader reader(raw, end);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ReadSome(file.get(), chunk, sizeof chunk);
        if (got < 0)
            return std::nullopt;
        if (got == 0 || !reader.Take({chunk, static_cast<size_t>(got)}))
            break;
    }
    return raw;
}

std::optional<std::string> ReadFileHead(const std::string& path, size_t size) {
    struct stat info;
    const FileDescriptor file = OpenForReading(path, info);
    if (file.get() < 0)
        return std::nullopt;
    std::string head(size, '\0');
    size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ReadSome(file.get(), head.data() + filled, size - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    head.resize(filled);
    return head;
}

std::optional<std::string> ReadStreamBytes(std::istream& in, TextEnd end) {
    std::string raw;
    TextReader reader(raw, end);
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        if (!reader.Take({chunk, static_cast<size_t>(in.gcount())}))
            break;
    }
    if (in.bad())
        return std::nullopt;
    return raw;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

WriteStatus OverwriteExistingFile(const std::string& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0)
        return WriteStatus::OpenFailed;
    const bool written = WriteAll(file.get(), bytes);
    return file.Close() && written ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

FileReplacement::FileReplacement(const std::string& path) {
    const WrittenFile written = FollowLinks(path);
    target_ = written.path;
    const bool exists = written.status.has_value();
    const mode_t mode = exists ? written.status->st_mode : 0;
    if (exists && S_ISDIR(mode)) {
        error_ = EISDIR;
        return;
    }
    if (exists && !S_ISREG(mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        error_ = fd_ < 0 ? errno : 0;
        return;
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        error_ = errno;
        return;
    }
    replaces_ = exists;
    mode_ = mode & 07777;
    FileDescriptor sibling = CreateSibling(target_, sibling_);
    if (sibling.get() < 0) {
        error_ = errno;
        sibling_.clear();
        return;
    }
    fd_ = sibling.Release();
    // A signal that ends the program should not leave the half-written file behind; with
    // every place of the table taken, only a signal in the middle of the write would.
    registered_ = RegisterForRemovalOnSignal(sibling_);
}

FileReplacement::~FileReplacement() {
    Discard();
}

void FileReplacement::Write(std::string_view bytes) {
    if (fd_ < 0 || failed_)
        return;
    failed_ = !WriteAll(fd_, bytes);
    if (failed_)
        error_ = errno;
    // What replaces a file must reach the disk before Commit renames it; starting to write
    // each piece back now, while the rest is still being made, leaves Commit little to wait for.
    if (replaces_ && !failed_)
        ::sync_file_range(fd_, written_, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
    written_ += static_cast<off_t>(bytes.size());
}

WriteStatus FileReplacement::Commit() {
    if (fd_ < 0)
        return WriteStatus::OpenFailed;
    // Only a file that replaces an existing one must reach the disk before the rename: after
    // a crash, the old text is then either still there or the whole new text is.
    const auto note = [this](bool ok) {
        if (!ok && error_ == 0)
            error_ = errno;
        return ok;
    };
    bool written = !failed_ && (!replaces_ || note(::fchmod(fd_, mode_) == 0 && ::fsync(fd_) == 0));
    written = note(::close(std::exchange(fd_, -1)) == 0) && written;
    if (sibling_.empty())
        return written ? WriteStatus::Ok : WriteStatus::WriteFailed;
    if (written && note(::rename(sibling_.c_str(), target_.c_str()) == 0)) {
        Unregister();
        sibling_.clear();
        return WriteStatus::Ok;
    }
    Discard();
    return WriteStatus::WriteFailed;
}

void FileReplacement::Discard() {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!sibling_.empty()) {
        ::unlink(sibling_.c_str());
        Unregister();
        sibling_.clear();
    }
}

void FileReplacement::Unregister() {
    if (std::exchange(registered_, false))
        UnregisterForRemovalOnSignal(sibling_);
}

WriteStatus WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    file.Write(bytes);
    return file.Commit();
}

}  // namespace tintora
