// Palette-indexed paint records.
#include "engine/paint_records.h"

#include <algorithm>
#include <cstddef>

#include "platform/memory.h"

namespace tintora {

void PaintRecords::Reset(size_t count, const TextStyle& initial) {
    palette_.assign(1, initial);
    indexOfStyle_ = {{KeyOf(initial), 0}};
    lastIndex_ = 0;
    paletteIsComment_.assign(1, initial.isComment);
    low_.clear();
    ReserveLarge(low_, count);
    low_.assign(count, 0);
    // Empty upper planes make IndexAt read the low byte alone; leftovers would mix old high bits
    // into the new indexes.
    middle_.clear();
    high_.clear();
}

uint32_t PaintRecords::IndexOf(const TextStyle& style) {
    // A rule paints all its matches in one style, so the last index is the likeliest.
    if (palette_[lastIndex_] == style)
        return lastIndex_;
    // The palette's size is the index a new style gets from the push_back below; for a known key
    // the stored index stays.
    const auto [entry, added] =
        indexOfStyle_.try_emplace(KeyOf(style), static_cast<uint32_t>(palette_.size()));
    lastIndex_ = entry->second;
    if (!added)
        return lastIndex_;
    palette_.push_back(style);
    paletteIsComment_.push_back(style.isComment);
    // The 257th style gets index 256, the first to need a second byte. Units painted earlier have
    // smaller indexes, so zero is right for them.
    if (palette_.size() > 0x100 && middle_.empty())
        middle_.assign(low_.size(), 0);
    if (palette_.size() > 0x10000 && high_.empty())
        high_.assign(low_.size(), 0);
    return lastIndex_;
}

void PaintRecords::Fill(size_t start, size_t end, const TextStyle& style) {
    end = std::min(end, low_.size());
    if (start >= end)
        return;
    // Comes before the planes are written, as it may create middle_ or high_, and after the
    // empty-range test, so that painting nothing adds no style.
    const uint32_t index = IndexOf(style);
    std::fill(low_.begin() + static_cast<std::ptrdiff_t>(start),
              low_.begin() + static_cast<std::ptrdiff_t>(end), static_cast<uint8_t>(index));
    // Written even for an index below 256: a unit going from index 300 to 5 would otherwise keep
    // its middle byte 1 and read as 261.
    if (!middle_.empty()) {
        std::fill(middle_.begin() + static_cast<std::ptrdiff_t>(start),
                  middle_.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<uint8_t>(index >> 8));
    }
    if (!high_.empty()) {
        std::fill(high_.begin() + static_cast<std::ptrdiff_t>(start),
                  high_.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<uint16_t>(index >> 16));
    }
}

// The caller keeps start below limit and limit within size(), as neither is checked here.
size_t PaintRecords::RunEnd(size_t start, size_t limit) const {
    const uint32_t index = IndexAt(start);
    size_t end = start + 1;
    // Without middle_ there is no high_ either, so the low byte is the whole index.
    if (middle_.empty()) {
        while (end < limit && low_[end] == index)
            ++end;
    } else {
        while (end < limit && IndexAt(end) == index)
            ++end;
    }
    return end;
}

bool PaintRecords::AnyComment(size_t start, size_t end) const {
    end = std::min(end, low_.size());
    for (size_t i = start; i < end; ++i) {
        if (paletteIsComment_[IndexAt(i)])
            return true;
    }
    return false;
}

}  // namespace tintora
