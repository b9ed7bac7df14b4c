/*
 * Works on the pattern's text without building a tree, using offsets into the whole pattern with
 * exclusive ends. ItemEnd sets the item boundaries that the other walks step by, so a | or )
 * inside a class, a quotation or an inner group is not taken for the walk's own. The consumption
 * tests recurse from branch to item to group and back to the group's branches.
 */
#include "engine/pattern_items.h"

#include <algorithm>

namespace tintora::pattern_items {

size_t ItemEnd(std::wstring_view p, size_t i) {
    const size_t size = p.size();
    const auto at = [&](size_t k) { return k < size ? p[k] : wchar_t{0}; };
    const auto after = [&](std::wstring_view text, size_t from) {
        // An unclosed construct runs to the end of the pattern.
        const size_t found = p.find(text, from);
        return found == std::wstring_view::npos ? size : found + text.size();
    };
    if (i >= size)
        return size;
    if (p[i] == L'\\') {
        if (at(i + 1) == L'Q')
            return after(L"\\E", i + 2);
        if (at(i + 1) == L'x' && at(i + 2) == L'{')
            return after(L"}", i);
        // \x41 takes four characters, other escapes two; the minimum covers a pattern that ends
        // within the escape.
        return std::min(size, i + (at(i + 1) == L'x' ? 4 : 2));
    }
    if (p[i] == L'[') {
        size_t j = i + 1;
        if (at(j) == L'^')
            ++j;
        // A ] in first place is a member: [^]a] ends at 5, not at 3.
        if (at(j) == L']')
            ++j;
        while (j < size && p[j] != L']') {
            // Skipped whole, since the ] of [:alpha:] would otherwise close the class.
            if (p[j] == L'[' && at(j + 1) == L':')
                j = after(L":]", j);
            else
                j = p[j] == L'\\' ? ItemEnd(p, j) : j + 1;  // ( and | are plain here
        }
        return std::min(size, j + 1);
    }
    if (p[i] == L'(') {
        size_t j = i + 1;
        while (j < size && p[j] != L')')
            j = ItemEnd(p, j);
        return std::min(size, j + 1);
    }
    return i + 1;
}

bool ItemAlwaysConsumes(std::wstring_view p, size_t i, size_t itemEnd) {
    switch (p[i]) {
        case L'\\':
            // A letter or digit counts only if it is one of these escapes, so \b, \K and \1 do
            // not, nor does a lone backslash at the end.
            return i + 1 < p.size() && (!IsAsciiAlnum(p[i + 1]) || IsIn(p[i + 1], kClassEscapes) ||
                                        IsIn(p[i + 1], kCharacterEscapes) || p[i + 1] == L'x');
        case L'(':
            return GroupAlwaysConsumes(p, i, itemEnd);
        case L'^':
        case L'$':
        case L'|':
        case L')':
        case L'*':
        case L'+':
        case L'?':
        case L'{':
            return false;
        default:
            return true;  // a literal, a bracket class or the dot
    }
}

std::vector<std::pair<size_t, size_t>> Branches(std::wstring_view p, size_t begin, size_t end) {
    std::vector<std::pair<size_t, size_t>> branches;
    size_t start = begin;
    for (size_t i = begin; i < end; i = ItemEnd(p, i)) {
        if (p[i] == L'|') {
            branches.emplace_back(start, i);
            start = i + 1;
        }
    }
    // The last branch has no | after it and is added even when empty: a| gives [0, 1) and [2, 2).
    branches.emplace_back(start, end);
    return branches;
}

bool BranchAlwaysConsumes(std::wstring_view p, size_t begin, size_t end, bool fromStart) {
    bool consumes = false;
    ForEachItem(p, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
        if (p.substr(item, 2) == L"\\K" && !fromStart)
            consumes = false;
        else if (!optional && ItemAlwaysConsumes(p, item, itemEnd))
            consumes = true;
        // Goes on even once consumes is true, because a later \K can undo it.
        return true;
    });
    return consumes;
}

size_t GroupBodyStart(std::wstring_view p, size_t begin) {
    const GroupOpening opening = OpeningAt(p, begin);
    // For flags and verbs only the ( is passed, which leaves the body at a ? or * that
    // BranchesAlwaysConsume turns down.
    return begin + (IsFlag(opening.kind) || opening.kind == GroupKind::kVerb ? 1 : opening.size);
}

bool BranchesAlwaysConsume(std::wstring_view p, size_t begin, size_t end) {
    const size_t body = GroupBodyStart(p, begin);
    if (body >= end || IsIn(p[body], L"?*"))
        return false;
    // The range must include the closing ), which end - 1 leaves out of the last branch.
    const auto branches = Branches(p, body, end - 1);
    return std::all_of(branches.begin(), branches.end(), [&](const auto& branch) {
        return BranchAlwaysConsumes(p, branch.first, branch.second);
    });
}

bool GroupAlwaysConsumes(std::wstring_view p, size_t begin, size_t end) {
    const GroupKind kind = OpeningAt(p, begin).kind;
    // Look-arounds are ruled out here because BranchesAlwaysConsume would answer for what they
    // look at.
    if (IsLookAround(kind) || kind == GroupKind::kOther)
        return false;
    return BranchesAlwaysConsume(p, begin, end);
}

}  // namespace tintora::pattern_items
