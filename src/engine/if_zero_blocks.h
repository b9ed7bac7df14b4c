// Preprocessor blocks switched off by a condition (#if 0 ... #endif), painted whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/paint_records.h"
#include "lang/rules.h"

namespace tintora {

// Paints over attrs each block of source (framed as the highlighter frames it) whose #if
// condition begins with the text of one of rules, in the style of the last such rule, up to the
// block's own #else or #elif, or its #endif. Directives inside comments (by the paint so far)
// and without delimiters around them do not count. stepDone runs rules.size() + 10 times,
// spread evenly over the text, whatever is found. Returns the number of #if directives found.
size_t PaintIfZeroBlocks(std::wstring_view source, const std::vector<HighlightRule>& rules,
                         PaintRecords& attrs, const std::function<void()>& stepDone = {});

}  // namespace tintora
