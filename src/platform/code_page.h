// Conversions between the process's "ANSI" code page and wide text.
//
// The process has one narrow code page for sources, words files and output (CP932 unless
// set otherwise at start-up). Decoding never fails: a byte that is not valid in the code page
// becomes one private wide unit (kByteEscapeBase + byte) and encoding writes that unit back as
// the same byte, so no input byte is lost or invented.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tintora {

inline constexpr char kDefaultCodePage[] = "CP932";
// Code pages that read and write each ASCII character as its own byte, known without asking
// iconv.
inline constexpr std::string_view kAsciiKeepingCodePages[] = {"CP932", "UTF-8"};
inline constexpr wchar_t kByteEscapeBase = 0xDC00;

// Whether iconv converts between the named code page and wide text, both ways.
bool IsKnownCodePage(const std::string& name);
// Whether a known code page writes ASCII text as the same bytes, so that the fragment's ASCII
// mark-up is readable in it: not so in UTF-16, UTF-32, UCS-2 or EBCDIC.
bool IsAsciiCompatible(const std::string& name);
// Chooses the process code page by its iconv name; false (and no change) if iconv lacks it or
// it is not ASCII-compatible.
bool SetAnsiCodePage(const std::string& name);
const std::string& AnsiCodePage();
// True when every ASCII byte stands for itself in the process code page and never appears
// inside a multi-byte character, so ASCII text needs no conversion.
bool AnsiCodePageKeepsAscii();

// Whether the named code page keeps ASCII as the process code page may (see above).
bool CodePageKeepsAscii(const std::string& name);

// Narrow text in the process code page to wide text, up to the first NUL byte.
std::wstring ToWide(std::string_view text);
// The same in a named code page, appending to out (saves a copy of large texts).
void AppendToWide(std::string_view text, std::wstring& out, const std::string& codePage);
void AppendToWide(std::string_view text, std::wstring& out);
// Wide text to the process code page, up to the first NUL unit. Characters the code page
// cannot represent become "?".
std::string ToAnsi(std::wstring_view text);

// The same conversions for an explicitly named code page (e.g. "UTF-8"), NULs included.
std::wstring Decode(std::string_view bytes, const std::string& codePage);
std::string Encode(std::wstring_view text, const std::string& codePage);

// Converts many pieces with one set-up; appends to the output it is given.
class CodePageConverter {
  public:
    explicit CodePageConverter(const std::string& codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    void Decode(std::string_view bytes, std::wstring& out);
    void Encode(std::wstring_view text, std::string& out);

  private:
    struct Handles;
    // Opened on first use: most texts are ASCII and never need them.
    Handles& Opened();
    std::string codePage_;
    std::unique_ptr<Handles> handles_;
};

inline bool IsByteEscape(wchar_t unit) {
    return unit >= kByteEscapeBase && unit <= kByteEscapeBase + 0xFF;
}

}  // namespace tintora
