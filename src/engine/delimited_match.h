// The boundary test of reserved words, numbers and directives against the paint so far.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/char_set.h"
#include "engine/paint_records.h"

namespace tintora {

// True when no character of [position, position + length) of source is painted as a comment
// and the characters around it are delimiters (or the text's ends).
inline bool IsDelimitedMatch(std::wstring_view source, const PaintRecords& attrs, size_t position,
                             size_t length, const CharSet& delimiters) {
    if (attrs.AnyComment(position, position + length))
        return false;
    if (position >= 1 && !delimiters.Contains(source[position - 1]))
        return false;
    if (position + length >= source.size())
        return true;
    return delimiters.Contains(source[position + length]);
}

}  // namespace tintora
