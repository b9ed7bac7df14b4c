// Patterns that Boost.Regex's parser cannot finish reading.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tintora {

// Boost.Regex 1.74 loops for ever on a possessive repeat followed by a comment and then an
// ordinary character (a++(?#note)b): after skipping the comment it never leaves the loop that
// looks for a further quantifier. The offset of the first such comment, to refuse the pattern
// before the library reads it; it errs on the side of refusing, for a comment right after a
// possessive repeat means nothing anyway.
std::optional<size_t> CommentAfterPossessiveRepeat(std::wstring_view pattern);

}  // namespace tintora
