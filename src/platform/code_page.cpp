// iconv-backed code-page conversions with byte-preserving error handling.
#include "platform/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace tintora {
namespace {

constexpr char kWideName[] = "WCHAR_T";

std::string& CurrentCodePage() {
    static std::string name = kDefaultCodePage;
    return name;
}

// Owns one iconv conversion descriptor.
class IconvHandle {
public:
    IconvHandle(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (valid()) iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// An output buffer that iconv writes into and that grows on demand.
template <typename String>
class OutputBuffer {
public:
    explicit OutputBuffer(size_t units) : text_(units, {}) {}

    char** cursor() { return &cursor_; }
    size_t* room() { return &room_; }

    void Grow(size_t atLeastBytes) {
        const size_t used = Used();
        const size_t unit = sizeof(typename String::value_type);
        text_.resize(text_.size() * 2 + atLeastBytes / unit + 16);
        cursor_ = reinterpret_cast<char*>(text_.data()) + used;
        room_ = text_.size() * unit - used;
    }
    void Put(const void* bytes, size_t count) {
        if (room_ < count) Grow(count);
        std::memcpy(cursor_, bytes, count);
        cursor_ += count;
        room_ -= count;
    }
    String Finish() {
        text_.resize(Used() / sizeof(typename String::value_type));
        return std::move(text_);
    }

private:
    size_t Used() const { return static_cast<size_t>(cursor_ - reinterpret_cast<const char*>(text_.data())); }

    String text_;
    char* cursor_ = reinterpret_cast<char*>(text_.data());
    size_t room_ = text_.size() * sizeof(typename String::value_type);
};

// Runs iconv over the whole input; onInvalid is called with the input cursor at a unit that
// cannot be converted and must consume it (advancing the cursor) and put its replacement.
template <typename String, typename OnInvalid>
String Convert(const IconvHandle& cd, const char* data, size_t size, size_t expectedUnits,
               size_t inputUnit, OnInvalid onInvalid) {
    OutputBuffer<String> out(expectedUnits);
    char* in = const_cast<char*>(data);
    size_t left = size;
    while (left > 0) {
        if (iconv(cd.get(), &in, &left, out.cursor(), out.room()) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.Grow(left);
            continue;
        }
        onInvalid(in, out);
        in += inputUnit;
        left -= inputUnit;
    }
    // Flush the shift state of stateful encodings.
    while (iconv(cd.get(), nullptr, nullptr, out.cursor(), out.room()) == static_cast<size_t>(-1) &&
           errno == E2BIG) {
        out.Grow(16);
    }
    return out.Finish();
}

}  // namespace

bool SetAnsiCodePage(const std::string& name) {
    if (name.empty() || !IconvHandle(kWideName, name).valid() || !IconvHandle(name, kWideName).valid()) {
        return false;
    }
    CurrentCodePage() = name;
    return true;
}

const std::string& AnsiCodePage() { return CurrentCodePage(); }

std::wstring Decode(std::string_view bytes, const std::string& codePage) {
    auto escapeByte = [](const char* in, OutputBuffer<std::wstring>& out) {
        const wchar_t unit = kByteEscapeBase + static_cast<unsigned char>(*in);
        out.Put(&unit, sizeof unit);
    };
    IconvHandle cd(kWideName, codePage);
    if (!cd.valid()) {
        std::wstring escaped;
        for (char byte : bytes) escaped += kByteEscapeBase + static_cast<unsigned char>(byte);
        return escaped;
    }
    return Convert<std::wstring>(cd, bytes.data(), bytes.size(), bytes.size(), 1, escapeByte);
}

std::string Encode(std::wstring_view text, const std::string& codePage) {
    auto restoreByte = [](const char* in, OutputBuffer<std::string>& out) {
        wchar_t unit;
        std::memcpy(&unit, in, sizeof unit);
        const char byte = IsByteEscape(unit) ? static_cast<char>(unit - kByteEscapeBase) : '?';
        out.Put(&byte, 1);
    };
    IconvHandle cd(codePage, kWideName);
    if (!cd.valid()) return std::string(text.size(), '?');
    return Convert<std::string>(cd, reinterpret_cast<const char*>(text.data()),
                                text.size() * sizeof(wchar_t), text.size() * 2, sizeof(wchar_t),
                                restoreByte);
}

std::wstring ToWide(std::string_view text) {
    return Decode(text.substr(0, text.find('\0')), AnsiCodePage());
}

std::string ToAnsi(std::wstring_view text) {
    return Encode(text.substr(0, text.find(L'\0')), AnsiCodePage());
}

}  // namespace tintora
