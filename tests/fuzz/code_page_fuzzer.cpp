// Decoding any bytes and encoding the result gives back the same bytes, in every code page the
// shipped files use; encoding any wide text never fails.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintora;
    const std::string_view bytes = fuzz::AsText(data, size);
    for (const char* codePage : {"CP932", "UTF-8"}) {
        const std::wstring wide = Decode(bytes, codePage);
        FUZZ_CHECK(wide.size() <= bytes.size(), "at most one unit per byte");
        FUZZ_CHECK(Encode(wide, codePage) == bytes, "decode then encode gives back the bytes");

        FUZZ_CHECK(SetAnsiCodePage(codePage), "the code page exists");
        const std::string_view untilNul = bytes.substr(0, bytes.find('\0'));
        FUZZ_CHECK(ToAnsi(ToWide(bytes)) == untilNul, "the process code page round trip");
    }

    // The same bytes as wide units of any value, surrogates and units beyond Unicode included:
    // encoding them writes no byte sequence that the code page would not read back.
    std::wstring units(size / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
    if (std::none_of(units.begin(), units.end(), IsByteEscape)) {
        for (const char* codePage : {"CP932", "UTF-8"}) {
            const std::wstring back = Decode(Encode(units, codePage), codePage);
            FUZZ_CHECK(std::none_of(back.begin(), back.end(), IsByteEscape),
                       "encoding invents no invalid bytes");
        }
    }
    return 0;
}
