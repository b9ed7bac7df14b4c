// ring_buffer.cpp - a fixed-size ring buffer with a tiny command-line driver.
// Quotes in comments must not start strings: don't, can't, "half
/* A block comment with a quote " and an apostrophe ' and a // marker inside. */

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "config.h"   // local header, "quoted"

#define RING_VERSION "1.4.2"
#define RING_MIN(a, b) ((a) < (b) ? (a) : (b))
#  define INDENTED_DIRECTIVE 1
#if defined(_WIN32) && !defined(__MINGW32__)
#  define PATH_SEPARATOR '\\'
#else
#  define PATH_SEPARATOR '/'
#endif

#if 0
/* This block is switched off and painted grey as a whole,
   including "strings", 'c', 42 and keywords like return. */
static int legacy_checksum(const char *p) { return *p ? 1 : 0; }
#endif

namespace ring {

enum class Mode : std::uint8_t { overwrite = 0x01, reject = 0b10, block = 04 };

template <typename T, std::size_t Capacity>
class RingBuffer {
public:
    static_assert(Capacity > 0, "capacity must be positive");

    constexpr RingBuffer() noexcept = default;

    [[nodiscard]] bool push(const T &value) noexcept {
        if (full() && mode_ == Mode::reject) return false;
        data_[head_] = value;
        head_ = (head_ + 1) % Capacity;
        if (count_ < Capacity) ++count_; else tail_ = (tail_ + 1) % Capacity;
        return true;
    }

    bool pop(T &out) noexcept {
        if (empty()) return false;
        out = data_[tail_];
        tail_ = (tail_ + 1) % Capacity;
        --count_;
        return true;
    }

    bool empty() const noexcept { return count_ == 0; }
    bool full() const noexcept { return count_ == Capacity; }
    std::size_t size() const noexcept { return count_; }
    void set_mode(Mode m) noexcept { mode_ = m; }

private:
    T data_[Capacity]{};
    std::size_t head_ = 0, tail_ = 0, count_ = 0;
    Mode mode_ = Mode::overwrite;
};

}  // namespace ring

// Keywords inside identifiers stay plain: interval, format_int, do_return, newline, classic.
static int interval = 10, format_int = 2, do_return = 0, newline = '\n', classic = 'c';

struct Stats {
    double mean = 0.0;
    float ratio = .5f;
    long double precise = 1.5e-10L;
    unsigned long long big = 18'446'744'073'709'551'615ULL;
    double hex_float = 0x1.8p+3;
    int octal = 0755, binary = 0b1010'1010;
};

static const char *kBanner =
    "ring buffer demo v" RING_VERSION "\n"
    "usage: ring [--size N] [--mode overwrite|reject]\n";

static const char *kTricky[] = {
    "a // not a comment",
    "a /* not a comment */ either",
    "escaped \"quotes\" and a backslash \\",
    "ends with a backslash \\\\",
    "apostrophe ' inside",
    u8"utf-8 prefix", L"wide", u"utf-16", U"utf-32",
};

static const char kQuote = '"', kApostrophe = '\'', kSlash = '/', kBackslash = '\\';
static const wchar_t kWide = L'x';
static const char32_t kHexChar = U'\x41', kUnicode = U'\u00e9';

static const char *kRaw = R"(raw string with "quotes" and // slashes and \n kept)";
static const char *kRawDelimited = R"sql(
    SELECT name FROM users WHERE note = 'it''s' -- not a comment here
    /* nor this */
)sql";

/** Parses a decimal size; returns -1 on a malformed value. */
static long parse_size(const std::string &text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;  // digits only, no '+' or '-'
        value = value * 10 + (c - '0');
        if (value > 1'000'000) return -1;
    }
    return text.empty() ? -1 : value;
}

// GNU spellings and the C library's own types.
extern "C" __inline__ int copy_out(void *__restrict__ dst, const char *__restrict src, size_t n)
    __attribute__((nonnull(1, 2)));
static __thread pid_t cached_pid;
__extension__ typedef unsigned long long u64_t;
static inline void fence(void) { __asm__ __volatile__("" ::: "memory"); }
static __typeof__(cached_pid) last_pid;
typedef int (*visit_fn)(DIR *dir, off_t offset, time_t when, mode_t mode, va_list ap);
static pthread_mutex_t lock_ = PTHREAD_MUTEX_INITIALIZER;
static volatile sig_atomic_t stop_flag;
static jmp_buf recover_point;

static void print_usage(FILE *out) {
    std::fputs(kBanner, out);
    std::fprintf(out, "separator: '%c'\n", PATH_SEPARATOR);
}

int main(int argc, char **argv) {
    ring::RingBuffer<int, 8> buffer;
    std::vector<std::string> args(argv + 1, argv + argc);
    long size = 8;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--size" && i + 1 < args.size()) {
            size = parse_size(args[++i]);
            if (size < 0) {
                std::fprintf(stderr, "bad size: \"%s\"\n", args[i].c_str());
                return 2;
            }
        } else if (arg == "--mode" && i + 1 < args.size()) {
            const std::string &mode = args[++i];
            buffer.set_mode(mode == "reject" ? ring::Mode::reject : ring::Mode::overwrite);
        } else if (arg == "--help" || arg == "-h") {
            print_usage(stdout);
            return 0;
        } else {
            print_usage(stderr);
            return 1;
        }
    }

    for (int i = 0; i < RING_MIN(size, 20); ++i) {
        if (!buffer.push(i * i)) std::puts("rejected");
    }

    int value = 0;
    while (buffer.pop(value)) {
        switch (value % 3) {
            case 0: std::printf("%d fizz\n", value); break;
            case 1: std::printf("%d\n", value); break;
            default: continue;
        }
    }

    auto lambda = [&](auto x) -> decltype(x) { return x + interval; };
    constexpr auto answer = 42;
    std::printf("%d %d\n", lambda(answer), x_or_default());
    bool ok = true, done = false, nothing = nullptr == nullptr;
    ok = ok && !done ? true : false;
    return ok && nothing ? 0 : 1;
}

#if 0
int unused = 1;
#else
int used = 2;  // the live branch keeps its colours
#endif

#ifdef DEBUG_RING
static void dump() { std::puts("debug"); }
#endif

/* An unterminated comment runs to the end of the file, as an editor shows it:
int never_compiled = "x";
