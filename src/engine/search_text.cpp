// What the searches read of a text, found once.
#include "engine/search_text.h"

#include "engine/first_units.h"

namespace tintora {

TextLineEnds SearchText::LineEnds() const {
    std::call_once(examined_, [this] { lineEnds_ = ReadLineEnds(text_); });
    return lineEnds_;
}

const std::vector<size_t>& SearchText::LineStarts() const {
    std::call_once(lineStartsFound_, [this] { lineStarts_ = LineStartsOf(text_); });
    return lineStarts_;
}

}  // namespace tintora
