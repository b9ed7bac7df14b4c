// iconv-backed code-page conversions with byte-preserving error handling.
#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/ascii.h"

namespace tintora {
namespace {

constexpr char kWideName[] = "WCHAR_T";

// A byte below this is never part of a multi-byte character in the code pages that keep
// ASCII (their trail bytes start at 0x30 or above), so text can be cut there.
constexpr unsigned char kSafeBoundaryBelow = 0x30;

struct ProcessCodePage {
    std::string name = kDefaultCodePage;
    bool keepsAscii = true;
};

ProcessCodePage& CurrentCodePage() {
    static ProcessCodePage codePage;
    return codePage;
}

// Owns one iconv conversion descriptor.
class IconvHandle {
  public:
    IconvHandle(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

  private:
    iconv_t handle_;
};

// Lets iconv write behind the current end of a string, growing it on demand.
template <typename String>
class AppendBuffer {
  public:
    using Unit = typename String::value_type;

    AppendBuffer(String& text, size_t expectedUnits) : text_(text), start_(text.size()) {
        text_.resize(start_ + expectedUnits);
        Point(start_ * sizeof(Unit));
    }
    ~AppendBuffer() { text_.resize(UsedBytes() / sizeof(Unit)); }
    AppendBuffer(const AppendBuffer&) = delete;
    AppendBuffer& operator=(const AppendBuffer&) = delete;

    char** cursor() { return &cursor_; }
    size_t* room() { return &room_; }

    // Makes room for at least atLeastBytes more. The room grows with what this buffer has
    // appended, not with the whole string: appending a short piece to a long text must not
    // clear megabytes each time.
    void Grow(size_t atLeastBytes) {
        const size_t used = UsedBytes();
        const size_t appended = used / sizeof(Unit) - start_;
        text_.resize(used / sizeof(Unit) + std::max(appended, atLeastBytes / sizeof(Unit)) + 16);
        Point(used);
    }
    void Put(const void* bytes, size_t count) {
        if (room_ < count)
            Grow(count);
        std::memcpy(cursor_, bytes, count);
        cursor_ += count;
        room_ -= count;
    }

  private:
    size_t UsedBytes() const {
        return static_cast<size_t>(cursor_ - reinterpret_cast<const char*>(text_.data()));
    }
    void Point(size_t usedBytes) {
        cursor_ = reinterpret_cast<char*>(text_.data()) + usedBytes;
        room_ = text_.size() * sizeof(Unit) - usedBytes;
    }

    String& text_;
    size_t start_;
    char* cursor_ = nullptr;
    size_t room_ = 0;
};

// Runs iconv over the whole input; onInvalid is called with the input cursor at a unit that
// cannot be converted and puts its replacement.
template <typename String, typename OnInvalid>
void Convert(const IconvHandle& cd, const char* data, size_t size, size_t inputUnit, String& text,
             size_t expectedUnits, OnInvalid onInvalid) {
    AppendBuffer<String> out(text, expectedUnits);
    char* in = const_cast<char*>(data);
    size_t left = size;
    while (left > 0) {
        if (iconv(cd.get(), &in, &left, out.cursor(), out.room()) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.Grow(left);
            continue;
        }
        onInvalid(in, out);
        in += inputUnit;
        left -= inputUnit;
    }
    // Flush (and reset) the shift state of stateful encodings.
    while (iconv(cd.get(), nullptr, nullptr, out.cursor(), out.room()) == static_cast<size_t>(-1) &&
           errno == E2BIG) {
        out.Grow(16);
    }
}

void EscapeBytes(std::string_view bytes, std::wstring& out) {
    for (char byte : bytes)
        out += kByteEscapeBase + static_cast<unsigned char>(byte);
}

void EncodeWith(const IconvHandle& cd, std::wstring_view text, std::string& out);

// Decodes one character at a time and keeps a character only when it encodes back to its own
// bytes; the bytes of any other character become byte escapes. (CP932 has characters with two
// byte sequences, e.g. 0xED40 and 0xFA5C, of which encoding gives back only one.)
void DecodeExactly(const IconvHandle& toWide, const IconvHandle& toNarrow, std::string_view bytes,
                   std::wstring& out) {
    char* in = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        const char* start = in;
        wchar_t unit;
        char* cursor = reinterpret_cast<char*>(&unit);
        size_t room = sizeof unit;
        iconv(toWide.get(), &in, &left, &cursor, &room);
        if (in == start) {  // not a character of the code page
            EscapeBytes({in, 1}, out);
            ++in;
            --left;
            continue;
        }
        const std::string_view consumed(start, static_cast<size_t>(in - start));
        std::string back;
        if (room == 0)
            EncodeWith(toNarrow, {&unit, 1}, back);
        if (back == consumed) {
            out += unit;
        } else {
            EscapeBytes(consumed, out);
        }
    }
    iconv(toWide.get(), nullptr, nullptr, nullptr, nullptr);
}

// Decodes whole, then makes sure the text encodes back to exactly these bytes; it nearly
// always does, and only text that does not is decoded again character by character.
void DecodeWith(const IconvHandle& toWide, const IconvHandle& toNarrow, std::string_view bytes,
                std::wstring& out) {
    if (!toWide.valid() || !toNarrow.valid()) {
        EscapeBytes(bytes, out);
        return;
    }
    const size_t start = out.size();
    Convert(toWide, bytes.data(), bytes.size(), 1, out, bytes.size(),
            [](const char* in, AppendBuffer<std::wstring>& buffer) {
                const wchar_t unit = kByteEscapeBase + static_cast<unsigned char>(*in);
                buffer.Put(&unit, sizeof unit);
            });
    std::string back;
    EncodeWith(toNarrow, std::wstring_view(out).substr(start), back);
    if (back == bytes)
        return;
    out.resize(start);
    DecodeExactly(toWide, toNarrow, bytes, out);
}

bool IsNoCharacter(wchar_t unit) {
    return unit < 0 || unit > 0x10FFFF;
}

void EncodeWith(const IconvHandle& cd, std::wstring_view text, std::string& out) {
    if (!cd.valid()) {
        out.append(text.size(), '?');
        return;
    }
    // Some converters write units beyond Unicode out as byte sequences no decoder accepts.
    if (std::any_of(text.begin(), text.end(), IsNoCharacter)) {
        std::wstring characters(text);
        std::replace_if(characters.begin(), characters.end(), IsNoCharacter, L'?');
        EncodeWith(cd, characters, out);
        return;
    }
    Convert(cd, reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t),
            sizeof(wchar_t), out, text.size() * 2,
            [](const char* in, AppendBuffer<std::string>& buffer) {
                wchar_t unit;
                std::memcpy(&unit, in, sizeof unit);
                const char byte =
                    IsByteEscape(unit) ? static_cast<char>(unit - kByteEscapeBase) : '?';
                buffer.Put(&byte, 1);
            });
}

bool KeepsAscii(const std::string& name) {
    // The usual code pages are known, so that an ASCII text never loads iconv's converter.
    for (const std::string_view known : kAsciiKeepingCodePages) {
        if (EqualsIgnoringAsciiCase(name, known))
            return true;
    }
    std::string ascii;
    for (int byte = 1; byte < 0x80; ++byte)
        ascii += static_cast<char>(byte);
    const std::wstring wide = Decode(ascii, name);
    return wide == std::wstring(ascii.begin(), ascii.end()) && Encode(wide, name) == ascii;
}

}  // namespace

struct CodePageConverter::Handles {
    explicit Handles(const std::string& codePage)
        : toWide(kWideName, codePage), toNarrow(codePage, kWideName) {}
    IconvHandle toWide;
    IconvHandle toNarrow;
};

CodePageConverter::CodePageConverter(const std::string& codePage) : codePage_(codePage) {}
CodePageConverter::~CodePageConverter() = default;

CodePageConverter::Handles& CodePageConverter::Opened() {
    if (!handles_)
        handles_ = std::make_unique<Handles>(codePage_);
    return *handles_;
}

void CodePageConverter::Decode(std::string_view bytes, std::wstring& out) {
    Handles& handles = Opened();
    DecodeWith(handles.toWide, handles.toNarrow, bytes, out);
}

void CodePageConverter::Encode(std::wstring_view text, std::string& out) {
    EncodeWith(Opened().toNarrow, text, out);
}

bool IsKnownCodePage(const std::string& name) {
    return !name.empty() && IconvHandle(kWideName, name).valid() &&
           IconvHandle(name, kWideName).valid();
}

bool IsAsciiCompatible(const std::string& name) {
    std::wstring printable = L"\t\n\r";
    for (wchar_t unit = 0x20; unit < 0x7F; ++unit)
        printable += unit;
    return Encode(printable, name) == std::string(printable.begin(), printable.end());
}

bool SetAnsiCodePage(const std::string& name) {
    if (!IsKnownCodePage(name) || !IsAsciiCompatible(name))
        return false;
    CurrentCodePage() = {name, KeepsAscii(name)};
    return true;
}

const std::string& AnsiCodePage() {
    return CurrentCodePage().name;
}

bool AnsiCodePageKeepsAscii() {
    return CurrentCodePage().keepsAscii;
}

bool CodePageKeepsAscii(const std::string& name) {
    // Asking iconv takes a few conversions; conversions on several threads ask often.
    static std::mutex mutex;
    static std::map<std::string, bool> known;
    const std::lock_guard lock(mutex);
    const auto [entry, added] = known.try_emplace(name, false);
    if (added)
        entry->second = KeepsAscii(name);
    return entry->second;
}

std::wstring Decode(std::string_view bytes, const std::string& codePage) {
    std::wstring out;
    DecodeWith(IconvHandle(kWideName, codePage), IconvHandle(codePage, kWideName), bytes, out);
    return out;
}

std::string Encode(std::wstring_view text, const std::string& codePage) {
    std::string out;
    EncodeWith(IconvHandle(codePage, kWideName), text, out);
    return out;
}

std::wstring ToWide(std::string_view text) {
    std::wstring out;
    AppendToWide(text, out);
    return out;
}

void AppendToWide(std::string_view text, std::wstring& out) {
    AppendToWide(text, out, AnsiCodePage());
}

namespace {

// Widens ASCII through a buffer small enough to stay in the cache, so that each unit of a
// large text is written once: growing the string first would clear its memory before the copy
// fills it.
void AppendAscii(std::string_view ascii, std::wstring& out) {
    constexpr size_t kChunk = 4096;
    wchar_t chunk[kChunk];
    while (!ascii.empty()) {
        const size_t count = std::min(kChunk, ascii.size());
        std::copy_n(ascii.begin(), count, chunk);
        out.append(chunk, count);
        ascii.remove_prefix(count);
    }
}

}  // namespace

void AppendToWide(std::string_view text, std::wstring& out, const std::string& codePage) {
    text = text.substr(0, text.find('\0'));
    if (!CodePageKeepsAscii(codePage)) {
        CodePageConverter(codePage).Decode(text, out);
        return;
    }
    // ASCII stretches are copied; only the rest goes through the converter, cut where no
    // multi-byte character can be split.
    out.reserve(out.size() + text.size());
    std::unique_ptr<CodePageConverter> converter;
    for (size_t i = 0; i < text.size();) {
        size_t end = AsciiRunEnd(text, i);
        AppendAscii(text.substr(i, end - i), out);
        if (end == text.size())
            break;
        i = end;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= kSafeBoundaryBelow)
            ++end;
        if (!converter)
            converter = std::make_unique<CodePageConverter>(codePage);
        converter->Decode(text.substr(i, end - i), out);
        i = end;
    }
}

std::string ToAnsi(std::wstring_view text) {
    return Encode(text.substr(0, text.find(L'\0')), AnsiCodePage());
}

}  // namespace tintora
