// The paint of every unit of the source, kept compact: one small palette index per unit and
// each distinct style once. An index takes one byte per unit while the palette has at most 256
// styles, which is all that a words file usually paints with; a second byte and then two more
// are added per unit only when the palette outgrows them.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "lang/rules.h"

namespace tintora {

class PaintRecords {
  public:
    // count units, all in the given style.
    void Reset(size_t count, const TextStyle& initial);

    size_t size() const { return low_.size(); }
    const TextStyle& operator[](size_t i) const { return palette_[IndexAt(i)]; }
    // Equal indexes mean equal styles, so runs can be found without comparing styles.
    uint32_t IndexAt(size_t i) const {
        uint32_t index = low_[i];
        if (!middle_.empty())
            index |= uint32_t{middle_[i]} << 8;
        if (!high_.empty())
            index |= uint32_t{high_[i]} << 16;
        return index;
    }
    const TextStyle& Style(uint32_t index) const { return palette_[index]; }
    // Every style painted so far (and perhaps painted over since): the writers' colour tables.
    const std::vector<TextStyle>& Styles() const { return palette_; }

    // The end of the run of equal style that starts at start, at most limit.
    size_t RunEnd(size_t start, size_t limit) const;

    // Paints [start, end) (clipped to the records) with style.
    void Fill(size_t start, size_t end, const TextStyle& style);
    void Set(size_t i, const TextStyle& style) { Fill(i, i + 1, style); }
    // True when a unit in [start, end) carries the comment mark.
    bool AnyComment(size_t start, size_t end) const;

  private:
    uint32_t IndexOf(const TextStyle& style);

    using StyleKey = std::tuple<uint8_t, uint8_t, uint8_t, uint32_t, int32_t, Role>;
    static StyleKey KeyOf(const TextStyle& s) {
        return {s.bold, s.italic, s.isComment, s.colour, s.tagPairId, s.role};
    }

    std::vector<TextStyle> palette_;
    std::map<StyleKey, uint32_t> indexOfStyle_;
    uint32_t lastIndex_ = 0;
    std::vector<uint8_t> paletteIsComment_;
    std::vector<uint8_t> low_;
    std::vector<uint8_t> middle_;  // only once the palette outgrows 8 bits
    std::vector<uint16_t> high_;   // only once the palette outgrows 16 bits
};

}  // namespace tintora
