/*
 * Turns a text, 64 places at a time, into masks whose set bits mark the places holding a sought
 * unit, and answers searches from the mask kept last. The inline Next tries that mask first and
 * comes here once it has no bit at or after the asked place. Whole blocks are compared with SSE2
 * where it is available. A shorter last block is compared unit by unit, so nothing past the text's
 * end is read.
 */
#include "engine/unit_scan.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintora {
namespace {

constexpr size_t kBlock = UnitScan::kBlock;
using Units = std::array<wchar_t, UnitScan::kMostUnits>;

// The bits of the count places from at that hold a unit, one comparison at a time.
uint64_t BitsOneByOne(const wchar_t* at, size_t count, const Units& units) {
    uint64_t bits = 0;
    for (size_t i = 0; i < count; ++i) {
        const bool holds = std::find(units.begin(), units.end(), at[i]) != units.end();
        bits |= static_cast<uint64_t>(holds) << i;
    }
    return bits;
}

#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "four units to a vector");

// The bits of the 64 places from at that hold a unit, sixteen places at a time; with one unit
// alone, one comparison for each four places.
template <bool kOneUnit>
uint64_t BlockBitsOf(const wchar_t* at, const Units& units) {
    const __m128i one = _mm_set1_epi32(units[0]), two = _mm_set1_epi32(units[1]);
    const __m128i three = _mm_set1_epi32(units[2]), four = _mm_set1_epi32(units[3]);
    const auto holds = [&](const wchar_t* four_places) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four_places));
        if constexpr (kOneUnit)
            return _mm_cmpeq_epi32(v, one);
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, one), _mm_cmpeq_epi32(v, two)),
                            _mm_or_si128(_mm_cmpeq_epi32(v, three), _mm_cmpeq_epi32(v, four)));
    };
    uint64_t bits = 0;
    for (size_t sixteen = 0; sixteen < kBlock; sixteen += 16) {
        const wchar_t* from = at + sixteen;
        // Each comparison gives 0 or -1, which signed saturation keeps through both packs, so the
        // mask ends with one bit for each place, in text order.
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(holds(from), holds(from + 4)),
                                              _mm_packs_epi32(holds(from + 8), holds(from + 12)));
        bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(bytes))) << sixteen;
    }
    return bits;
}
#else
template <bool kOneUnit>
uint64_t BlockBitsOf(const wchar_t* at, const Units& units) {
    return BitsOneByOne(at, kBlock, units);
}
#endif

}  // namespace

UnitScan::UnitScan(std::wstring_view text, std::wstring_view units) : text_(text) {
    // Spare places repeat the last unit: "ab" becomes a, b, b, b. With no units at all, size() - 1
    // would wrap, so at least one is required.
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i] = units[std::min(i, units.size() - 1)];
    oneUnit_ = std::all_of(units_.begin(), units_.end(), [&](wchar_t u) { return u == units_[0]; });
}

size_t UnitScan::NextInLaterBlocks(size_t at) {
    const size_t blocks = (text_.size() + kBlock - 1) / kBlock;
    for (size_t block = at / kBlock; block < blocks; ++block) {
        // block_ starts at SIZE_MAX, which no block of a text equals, so the first search computes
        // its bits.
        if (block != block_) {
            block_ = block;
            bits_ = BlockBits(block);
        }
        // Only the first block can be entered midway: at 70 gives 6 in block 1, and later blocks
        // give 0. The shift stays below 64, as the language requires.
        const size_t from = std::max(at, block * kBlock) % kBlock;
        const uint64_t ahead = bits_ & (~uint64_t{0} << from);
        if (ahead != 0)
            return block * kBlock + static_cast<size_t>(std::countr_zero(ahead));
    }
    return text_.size();
}

uint64_t UnitScan::BlockBits(size_t block) const {
    const wchar_t* at = text_.data() + block * kBlock;
    const size_t count = std::min(kBlock, text_.size() - block * kBlock);
    if (count < kBlock)
        return BitsOneByOne(at, count, units_);
    return oneUnit_ ? BlockBitsOf<true>(at, units_) : BlockBitsOf<false>(at, units_);
}

}  // namespace tintora
