// Finding the places of a few units in a text where they stand close together.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tintora {

// Finds, left to right, the places of a text that hold one of a few units, comparing 64 places
// at a time. Where the units stand close together this beats a wmemchr for each of them, which
// costs more to start than the few places it passes over.
class UnitScan {
  public:
    static constexpr size_t kMostUnits = 4;
    static constexpr size_t kBlock = 64;  // places compared at a time

    // units: one to kMostUnits units.
    UnitScan(std::wstring_view text, std::wstring_view units);

    // The first place from at on that holds one of the units, or the text's size. at never goes
    // back from one call to the next.
    size_t Next(size_t at) {
        // Most calls find the next place in the block they looked at last.
        if (at / kBlock == block_) {
            const uint64_t ahead = bits_ & (~uint64_t{0} << (at % kBlock));
            if (ahead != 0)
                return block_ * kBlock + static_cast<size_t>(std::countr_zero(ahead));
        }
        return NextInLaterBlocks(at);
    }

  private:
    // Next, where the place is not in the block looked at last.
    size_t NextInLaterBlocks(size_t at);
    // The places of the block-th 64 places of the text that hold a unit, as bits.
    uint64_t BlockBits(size_t block) const;

    std::wstring_view text_;
    std::array<wchar_t, kMostUnits> units_;  // the last unit repeated to fill the places
    bool oneUnit_ = false;                   // they are all the same unit
    size_t block_ = SIZE_MAX;                // the block whose bits are kept
    uint64_t bits_ = 0;
};

}  // namespace tintora
