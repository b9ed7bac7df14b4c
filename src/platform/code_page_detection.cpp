// Byte-order marks and UTF-8 validation decide a file's code page.
#include "platform/code_page_detection.h"

#include <istream>

#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool HasUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

bool HasNonAscii(std::string_view bytes) {
    return AsciiRunEnd(bytes, 0) < bytes.size();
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
    if (HasUtf16Mark(raw)) {
        // iconv's "UTF-16" reads the mark to learn the byte order and drops it.
        return {ToTextMode(Encode(Decode(raw, "UTF-16"), "UTF-8")), "UTF-8"};
    }
    if (HasNonAscii(raw) && IsValidUtf8(raw))
        return {ToTextMode(std::move(raw)), "UTF-8"};
    return {ToTextMode(std::move(raw)), kDefaultCodePage};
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
