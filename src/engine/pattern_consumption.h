// Whether parts of a pattern's tree always consume a unit, and where a look-ahead can come
// first.
#pragma once

#include "engine/pattern_tree.h"

namespace tintora {

// Whether the item, its repeat aside, matches at least one unit whatever it meets. Assertions,
// look-arounds, back-references and quoted text count as consuming nothing.
bool AlwaysConsumes(const PatternTree& tree, const PatternNode& item);

// Whether every match of the sequence holds at least one unit after its last \K (or, with
// fromStart, anywhere): some item there always consumes and is not made optional.
bool BranchAlwaysConsumes(const PatternTree& tree, const PatternNode& sequence,
                          bool fromStart = false);

// Whether every branch of the group always consumes, the group's kind aside: for a look-around,
// what it looks at.
bool BranchesAlwaysConsume(const PatternTree& tree, const PatternNode& group);

// Whether a look-ahead can come before the first unit of a match of the sequence.
bool LooksAheadFirst(const PatternTree& tree, const PatternNode& sequence);

// The item a repeat repeats, or the item itself.
inline const PatternNode& Repeated(const PatternTree& tree, const PatternNode& item) {
    return item.kind == PatternNodeKind::kRepeat ? tree.Child(item, 0) : item;
}

// Whether the item is under a repeat that allows none.
constexpr bool IsOptional(const PatternNode& item) {
    return item.kind == PatternNodeKind::kRepeat && item.least == 0;
}

}  // namespace tintora
