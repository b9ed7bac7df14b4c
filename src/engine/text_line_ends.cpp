// How a text ends its lines, read quickly: most texts are plain ASCII.
#include <algorithm>
#include <cstdint>

#include "engine/portable_pattern.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintora {
namespace {

constexpr size_t kPlainBlock = 64;

// Whether the kPlainBlock units from at are all ASCII other than \v, \f and \r.
#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "four units to a vector");

bool BlockIsPlain(const wchar_t* at) {
    const __m128i verticalTab = _mm_set1_epi8('\v'), two = _mm_set1_epi8(2);
    __m128i notable = _mm_setzero_si128();  // a byte's top bit: its unit is not plain
    __m128i signs = _mm_setzero_si128();    // a unit's top bit: it is beyond every plane
    for (size_t sixteen = 0; sixteen < kPlainBlock; sixteen += 16) {
        const auto four = [&](size_t i) {
            const __m128i units =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + sixteen + i));
            signs = _mm_or_si128(signs, units);
            return units;
        };
        // Each unit as a byte, those above 0xFF as 0xFF: the top bit marks those beyond ASCII.
        const __m128i bytes =
            _mm_packus_epi16(_mm_packs_epi32(four(0), four(4)), _mm_packs_epi32(four(8), four(12)));
        const __m128i offset = _mm_sub_epi8(bytes, verticalTab);  // \v, \f and \r: 0 to 2
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(offset, two), offset);
        notable = _mm_or_si128(notable, _mm_or_si128(bytes, control));
    }
    return _mm_movemask_epi8(notable) == 0 && _mm_movemask_ps(_mm_castsi128_ps(signs)) == 0;
}
#else
bool BlockIsPlain(const wchar_t* at) {
    return std::all_of(at, at + kPlainBlock, [](wchar_t unit) {
        const auto value = static_cast<uint32_t>(unit);
        return value <= 0x7F && value - 0x0BU >= 3U;
    });
}
#endif

}  // namespace

TextLineEnds ReadLineEnds(std::wstring_view text) {
    // What the text holds, as bits.
    constexpr uint32_t kFormFeed = 1, kReturn = 2, kVerticalTab = 4, kUnicode = 8, kAlias = 16;
    const auto unitHolds = [](uint32_t value) {
        const uint32_t low = value & 0xFFFF;
        const uint32_t unicode = (low == 0x85) | (low == 0x2028) | (low == 0x2029);
        return (value == '\f') * kFormFeed | (value == '\r') * kReturn |
               (value == '\v') * kVerticalTab | unicode * kUnicode |
               (unicode & (value > 0xFFFF)) * kAlias;
    };
    // Most of a text is ASCII without \v, \f or \r: only the other blocks are looked at unit by
    // unit.
    uint32_t seen = 0;
    for (size_t block = 0; block < text.size(); block += kPlainBlock) {
        const std::wstring_view units = text.substr(block, kPlainBlock);
        if (units.size() == kPlainBlock && BlockIsPlain(units.data()))
            continue;
        for (const wchar_t unit : units)
            seen |= unitHolds(static_cast<uint32_t>(unit));
    }
    if ((seen & (kFormFeed | kReturn | kUnicode)) == 0)
        return TextLineEnds::kLineFeeds;
    return (seen & (kReturn | kVerticalTab | kAlias)) == 0 ? TextLineEnds::kUnicode
                                                           : TextLineEnds::kReferenceOnly;
}

}  // namespace tintora
