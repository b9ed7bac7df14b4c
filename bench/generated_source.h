// A generated C source for the benchmarks that need one of a given size.
#pragma once

#include <string>

namespace tintora::bench {

// About size bytes of C that uses comments, strings, numbers and #if 0 blocks.
inline std::string GenerateC(size_t size) {
    static const std::string kUnit =
        "/* Compute the checksum of a block. */\n"
        "#include <stdio.h>\n"
        "#if 0\nstatic int unused(void) { return 0x10; }\n#endif\n"
        "static unsigned checksum(const unsigned char *data, size_t length) {\n"
        "    unsigned sum = 0u; // running sum\n"
        "    for (size_t i = 0; i < length; ++i) {\n"
        "        sum = (sum << 5) + sum + data[i] * 33 + 1.5e3;\n"
        "    }\n"
        "    printf(\"sum=%u \\\"done\\\"\\n\", sum);\n"
        "    return sum;\n"
        "}\n\n";
    std::string text;
    text.reserve(size + kUnit.size());
    while (text.size() < size)
        text += kUnit;
    return text;
}

}  // namespace tintora::bench
