// The index of words-file first lines: what it records of each file, when it is fresh, and
// how it is written so that no reader ever sees half of it.
#include "lang/header_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/paths.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

constexpr char kIndexMagic[] = "tintora-words-index 1";

// What tells whether a file or the directory changed since the index was written: a file
// edited in place keeps its inode but not its change time; adding, removing or renaming a
// file changes the directory's times.
struct Stamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds since the epoch

    bool operator==(const Stamp&) const = default;
};

int64_t Nanoseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The stamp of path, relative to the directory directoryFd when it is not AT_FDCWD.
std::optional<Stamp> StampOf(const std::string& path, int directoryFd = AT_FDCWD) {
    struct stat status {};
    if (::fstatat(directoryFd, path.c_str(), &status, 0) != 0)
        return std::nullopt;
    return Stamp{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                 static_cast<uint64_t>(status.st_size), Nanoseconds(status.st_mtim),
                 Nanoseconds(status.st_ctim)};
}

std::ostream& operator<<(std::ostream& out, const Stamp& stamp) {
    return out << stamp.device << ' ' << stamp.inode << ' ' << stamp.size << ' ' << stamp.modified
               << ' ' << stamp.changed;
}

struct Entry {
    std::string name;  // the file's name in the directory
    Stamp stamp;
    std::optional<std::string> line;
};

struct Index {
    std::string directory;
    Stamp stamp;
    std::vector<Entry> entries;
};

// Reads an index's text front to back, exactly as FormatIndex lays it out; anything else makes
// the index unreadable.
class IndexText {
  public:
    explicit IndexText(std::string_view text) : rest_(text) {}

    // A line, without its end.
    bool Line(std::string& line) {
        const size_t end = rest_.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }

    // A number and the character after it.
    template <typename Number>
    bool Read(Number& number, char after) {
        const char* const end = rest_.data() + rest_.size();
        const auto [stop, error] = std::from_chars(rest_.data(), end, number);
        if (error != std::errc() || stop == end || *stop != after)
            return false;
        rest_.remove_prefix(static_cast<size_t>(stop - rest_.data()) + 1);
        return true;
    }

    bool ReadStamp(Stamp& stamp, char after) {
        return Read(stamp.device, ' ') && Read(stamp.inode, ' ') && Read(stamp.size, ' ') &&
               Read(stamp.modified, ' ') && Read(stamp.changed, after);
    }

    // Bytes of a known length (names and lines may hold any byte but a line end).
    bool Counted(size_t size, std::string& text) {
        if (size > rest_.size())
            return false;
        text = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return true;
    }

    bool Skip(char c) {
        if (rest_.empty() || rest_.front() != c)
            return false;
        rest_.remove_prefix(1);
        return true;
    }

  private:
    std::string_view rest_;
};

std::optional<Index> ParseIndex(const std::string& text) {
    IndexText in(text);
    std::string magic;
    Index index;
    size_t count = 0;
    if (!in.Line(magic) || magic != kIndexMagic || !in.Line(index.directory) ||
        !in.ReadStamp(index.stamp, '\n') || !in.Read(count, '\n'))
        return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
        Entry entry;
        size_t nameSize = 0, lineSize = 0;
        int hasLine = 0;
        std::string line;
        if (!in.ReadStamp(entry.stamp, ' ') || !in.Read(hasLine, ' ') || !in.Read(nameSize, ' ') ||
            !in.Read(lineSize, '\n') || !in.Counted(nameSize, entry.name) ||
            !in.Counted(lineSize, line) || !in.Skip('\n'))
            return std::nullopt;
        if (hasLine)
            entry.line = std::move(line);
        index.entries.push_back(std::move(entry));
    }
    return index;
}

std::string FormatIndex(const Index& index) {
    std::ostringstream out;
    out << kIndexMagic << '\n'
        << index.directory << '\n'
        << index.stamp << '\n'
        << index.entries.size() << '\n';
    for (const Entry& entry : index.entries) {
        const std::string& line = entry.line.value_or("");
        out << entry.stamp << ' ' << (entry.line ? 1 : 0) << ' ' << entry.name.size() << ' '
            << line.size() << '\n'
            << entry.name << line << '\n';
    }
    return out.str();
}

std::string PathIn(const std::string& directory, const std::string& name) {
    return directory + kPathSeparator + name;
}

// Whether the index still describes directory: the directory is the same one, unchanged, so
// it holds the same names, and each file is unchanged.
bool IsFresh(const Index& index, const std::string& directory, const Stamp& directoryStamp) {
    if (index.directory != directory || !(index.stamp == directoryStamp))
        return false;
    // Each name is looked up in the directory itself, not along the whole path again.
    const int directoryFd = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0)
        return false;
    bool fresh = true;
    for (const Entry& entry : index.entries) {
        const std::optional<Stamp> stamp = StampOf(entry.name, directoryFd);
        if (!stamp || !(*stamp == entry.stamp)) {
            fresh = false;
            break;
        }
    }
    ::close(directoryFd);
    return fresh;
}

// The index file, when it is this user's own and nobody else may have written it.
std::optional<std::string> ReadOwnFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        text.emplace(static_cast<size_t>(status.st_size), '\0');
        if (::read(fd, text->data(), text->size()) != static_cast<ssize_t>(text->size()))
            text.reset();
    }
    ::close(fd);
    return text;
}

// Writes the index whole or not at all: a temporary file renamed over the old index.
void WriteIndex(const std::string& path, const Index& index) {
    // The cache folder may not exist yet; its own part is the user's alone.
    const std::string directory = DirectoryOf(path);
    std::error_code error;
    std::filesystem::create_directories(DirectoryOf(directory), error);
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return;
    const std::string text = FormatIndex(index);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return;
    ::unlink(temporary.c_str());
}

bool IsSettled(const Index& index, int64_t before) {
    const auto settled = [&](const Stamp& stamp) {
        return stamp.modified < before && stamp.changed < before;
    };
    if (!settled(index.stamp))
        return false;
    for (const Entry& entry : index.entries) {
        if (!settled(entry.stamp))
            return false;
    }
    return true;
}

int64_t Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// Reads the files themselves; an index of them when every file could be stamped.
std::vector<FirstLine> ReadFiles(const std::string& directory, Index* index) {
    std::vector<FirstLine> lines;
    for (std::string& path : ListDirectory(directory, ".txt")) {
        const std::optional<Stamp> stamp = StampOf(path);
        std::optional<std::string> line = ReadFirstLine(path);
        if (index && stamp)
            index->entries.push_back({path.substr(directory.size() + 1), *stamp, line});
        else
            index = nullptr;
        lines.push_back({std::move(path), std::move(line)});
    }
    return lines;
}

}  // namespace

std::optional<std::string> ReadFirstLine(const std::string& path) {
    // Only the file's beginning is read, unless the line is longer.
    constexpr size_t kHeaderBytes = 4096;
    std::optional<std::string> text = ReadFileHead(path, kHeaderBytes);
    if (text && text->size() == kHeaderBytes && text->find('\n') == std::string::npos)
        text = ReadFileBytes(path, TextEnd::AtEndMark);
    if (!text)
        return std::nullopt;
    text = ToTextMode(std::move(*text));
    if (text->empty())
        return std::nullopt;
    return text->substr(0, text->find('\n'));
}

std::string HeaderIndexPath(const std::string& directory, const std::string& indexDirectory) {
    // FNV-1a of the directory's path: one index file for each words directory.
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : directory)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    char name[32];
    std::snprintf(name, sizeof name, "words-%016llx.index", static_cast<unsigned long long>(hash));
    return PathIn(indexDirectory, name);
}

std::vector<FirstLine> ReadFirstLines(const std::string& directory, const HeaderIndexPlace& place) {
    const int64_t readingStarted = Now();
    const std::optional<Stamp> directoryStamp = StampOf(directory);
    if (place.directory.empty() || !directoryStamp)
        return ReadFiles(directory, nullptr);
    const std::string indexPath = HeaderIndexPath(directory, place.directory);
    if (const std::optional<std::string> text = ReadOwnFile(indexPath)) {
        if (std::optional<Index> index = ParseIndex(*text);
            index && IsFresh(*index, directory, *directoryStamp)) {
            std::vector<FirstLine> lines;
            for (Entry& entry : index->entries)
                lines.push_back({PathIn(directory, entry.name), std::move(entry.line)});
            return lines;
        }
    }
    Index index{directory, *directoryStamp, {}};
    std::vector<FirstLine> lines = ReadFiles(directory, &index);
    // The directory must not have changed while it was read.
    if (index.entries.size() == lines.size() && StampOf(directory) == directoryStamp &&
        IsSettled(index, readingStarted - place.settled.count()))
        WriteIndex(indexPath, index);
    return lines;
}

}  // namespace tintora
