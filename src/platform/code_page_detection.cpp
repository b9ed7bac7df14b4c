// Byte-order marks, UTF-8 validation and, for other text, a code-page detector decide a file's
// code page.
#include "platform/code_page_detection.h"

#include <uchardet.h>

#include <algorithm>
#include <istream>
#include <memory>

#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The UTF-16 byte order a byte-order mark names, or nothing. The order is named explicitly,
// since decoding checks that the text encodes back to its bytes and iconv's "UTF-16" writes
// the machine's order.
const char* Utf16MarkOrder(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return "UTF-16LE";
    return bytes.starts_with("\xFE\xFF") ? "UTF-16BE" : nullptr;
}

bool HasNonAscii(std::string_view bytes) {
    return AsciiRunEnd(bytes, 0) < bytes.size();
}

// uchardet's guess at the code page of bytes, in upper case; empty when it cannot tell.
std::string DetectorGuess(std::string_view bytes) {
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                         &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* guess = uchardet_get_charset(detector.get());
    return guess ? ToUpperAscii(guess) : std::string();
}

// Whether CP932 reads every byte as part of a character. The text is decoded a line-ending
// piece at a time (a line feed is never part of a CP932 character), so a large one is never
// held widened whole.
bool IsWholeCp932(std::string_view bytes) {
    constexpr size_t kPiece = size_t{1} << 16;
    CodePageConverter converter(kDefaultCodePage);
    std::wstring wide;
    for (size_t begin = 0; begin < bytes.size();) {
        const size_t lineEnd = bytes.find('\n', std::min(begin + kPiece, bytes.size()));
        const size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        wide.clear();
        converter.Decode(bytes.substr(begin, end - begin), wide);
        if (std::any_of(wide.begin(), wide.end(), IsByteEscape))
            return false;
        begin = end;
    }
    return true;
}

// The code page of text that is not UTF-8. CP932 stays the answer wherever it reads the text
// whole, except where the detector sees EUC-JP (whose text CP932 often reads as half-width
// katakana): the detector guesses poorly on a few bytes of Japanese, and a CP932 source must
// keep converting as it always did.
std::string LegacyCodePage(std::string_view bytes) {
    const std::string guess = DetectorGuess(bytes);
    if (guess == "EUC-JP")
        return guess;
    if (IsWholeCp932(bytes))
        return kDefaultCodePage;
    if (!guess.empty() && guess != "SHIFT_JIS" && IsKnownCodePage(guess) &&
        IsAsciiCompatible(guess))
        return guess;
    return kDefaultCodePage;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            i = AsciiRunEnd(bytes, i);
            continue;
        }
        // The allowed range of the second byte excludes overlong forms, surrogates and units
        // past U+10FFFF; further bytes are plain continuation bytes.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

TextInput ToTextInput(std::string raw, const std::string& codePage) {
    if (codePage != kAutoCodePage)
        return {ToTextMode(std::move(raw)), codePage};
    if (raw.starts_with(kUtf8Mark))
        return {ToTextMode(raw.substr(kUtf8Mark.size())), "UTF-8"};
    if (const char* order = Utf16MarkOrder(raw))
        return {ToTextMode(Encode(Decode(std::string_view(raw).substr(2), order), "UTF-8")),
                "UTF-8"};
    if (!HasNonAscii(raw))
        return {ToTextMode(std::move(raw)), kDefaultCodePage};
    if (IsValidUtf8(raw))
        return {ToTextMode(std::move(raw)), "UTF-8"};
    std::string found = LegacyCodePage(raw);
    return {ToTextMode(std::move(raw)), std::move(found)};
}

std::optional<TextInput> ReadTextInput(const std::string& path, const std::string& codePage,
                                       TextEnd end, std::istream& standardInput) {
    std::optional<std::string> raw =
        path == "-" ? ReadStreamBytes(standardInput, end) : ReadFileBytes(path, end);
    if (!raw)
        return std::nullopt;
    return ToTextInput(std::move(*raw), codePage);
}

}  // namespace tintora
