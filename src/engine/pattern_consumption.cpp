/*
 * Judges from a parsed pattern tree, which it only reads, whether a part is certain to take up a
 * unit and whether a look-ahead may come before the first one. The consumption tests call each
 * other down the tree, from sequence to item to group and on to the group's branches. False means
 * only that consumption is not certain.
 */
#include "engine/pattern_consumption.h"

#include <algorithm>

namespace tintora {

bool AlwaysConsumes(const PatternTree& tree, const PatternNode& item) {
    switch (item.kind) {
        case PatternNodeKind::kUnit:
        case PatternNodeKind::kAnyUnit:
        case PatternNodeKind::kClassEscape:
        case PatternNodeKind::kClass:
            return true;
        case PatternNodeKind::kGroup:
            return !IsLookAround(item.group) && item.group != GroupKind::kOther &&
                   BranchesAlwaysConsume(tree, item);
        default:
            return false;
    }
}

bool BranchAlwaysConsumes(const PatternTree& tree, const PatternNode& sequence, bool fromStart) {
    bool consumes = false;
    for (const PatternNode& item : tree.ChildrenOf(sequence)) {
        const PatternNode& repeated = Repeated(tree, item);
        // A \K drops what came before it from the match: a\K gives false, a\Kb true, and with
        // fromStart both give true.
        if (repeated.kind == PatternNodeKind::kAssertion && repeated.value == L'K' && !fromStart)
            consumes = false;
        else if (!IsOptional(item) && AlwaysConsumes(tree, repeated))
            consumes = true;
    }
    return consumes;
}

bool BranchesAlwaysConsume(const PatternTree& tree, const PatternNode& group) {
    // Child 0 of a group is its alternation, whose children are the branches. An empty branch has
    // no items, so (a|) gives false.
    const auto branches = tree.ChildrenOf(tree.Child(group, 0));
    return std::all_of(branches.begin(), branches.end(), [&](const PatternNode& branch) {
        return BranchAlwaysConsumes(tree, branch);
    });
}

bool LooksAheadFirst(const PatternTree& tree, const PatternNode& sequence) {
    for (const PatternNode& item : tree.ChildrenOf(sequence)) {
        const PatternNode& repeated = Repeated(tree, item);
        if (repeated.kind == PatternNodeKind::kGroup &&
            (repeated.group == GroupKind::kLookAhead || !IsLookAround(repeated.group))) {
            const auto branches = tree.ChildrenOf(tree.Child(repeated, 0));
            if (repeated.group == GroupKind::kLookAhead ||
                std::any_of(branches.begin(), branches.end(), [&](const PatternNode& branch) {
                    return LooksAheadFirst(tree, branch);
                }))
                return true;
        }
        // Tested after the search above, so that the look-ahead in ((?=a)a) is found before the
        // group's own a ends the walk. In a?(?=b) the optional a lets the walk go on; in a(?=b) it
        // stops.
        if (!IsOptional(item) && AlwaysConsumes(tree, repeated))
            return false;
    }
    return false;
}

}  // namespace tintora
