// Walking a regular expression item by item: where an item ends, the branches of a group, and
// whether an item or branch always consumes a character. For patterns in Perl syntax as both
// of the engine's libraries read them; never reads beyond the pattern, whatever it holds.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pattern_tree.h"

namespace tintora::pattern_items {

constexpr bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
constexpr bool IsHexDigit(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}
constexpr bool IsAsciiAlnum(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
constexpr bool IsIn(wchar_t c, std::wstring_view set) {
    return set.find(c) != std::wstring_view::npos;
}

// Escapes that mean the same inside and outside a bracket class.
constexpr std::wstring_view kClassEscapes = L"dDwWsS";
constexpr std::wstring_view kCharacterEscapes = L"nrtfea";

// Verbs, flags and look-arounds: no part of a match's own characters.
constexpr bool IsZeroWidth(GroupKind kind) {
    return IsLookAround(kind) || IsFlag(kind) || kind == GroupKind::kVerb;
}

// Where the item starting at i ends: an escape, a bracket class, a group with its body, or
// one character. Never beyond the pattern's end, whatever the pattern.
size_t ItemEnd(std::wstring_view p, size_t i);

// Whether the item [i, itemEnd) matches at least one character whatever it meets.
bool ItemAlwaysConsumes(std::wstring_view p, size_t i, size_t itemEnd);

// The branches of [begin, end) split at its own |, as start and end.
std::vector<std::pair<size_t, size_t>> Branches(std::wstring_view p, size_t begin, size_t end);

// Whether every match of the branch [begin, end) holds at least one character after its
// last \K (or, with fromStart, anywhere): some item there always consumes and is not made
// optional.
bool BranchAlwaysConsumes(std::wstring_view p, size_t begin, size_t end, bool fromStart = false);

// Where the body of the group that opens at begin starts, past its opening and flags.
size_t GroupBodyStart(std::wstring_view p, size_t begin);

// Whether every branch of the group [begin, end) always consumes, the group itself aside: for
// a look-around, what it looks at.
bool BranchesAlwaysConsume(std::wstring_view p, size_t begin, size_t end);

// Whether every branch of the group [begin, end) always consumes. Look-arounds and flag groups
// consume nothing.
bool GroupAlwaysConsumes(std::wstring_view p, size_t begin, size_t end);

// Calls visit(item, itemEnd, optional) for each item of [begin, end) in turn, its repeat read
// along (optional: the repeat allows none), until visit returns false.
template <typename Visit>
void ForEachItem(std::wstring_view p, size_t begin, size_t end, Visit visit) {
    for (size_t i = begin; i < end;) {
        const size_t itemEnd = ItemEnd(p, i);
        size_t next = itemEnd;  // past the item's repeat, if any
        bool optional = false;
        if (next < end && IsIn(p[next], L"*+?{")) {
            optional = p[next] == L'*' || p[next] == L'?' || p.substr(next, 2) == L"{0";
            next = p[next] == L'{' ? ItemEnd(p, p.find(L'}', next)) : next + 1;
            if (next < end && IsIn(p[next], L"?+"))
                ++next;
        }
        if (!visit(i, itemEnd, optional))
            return;
        i = next;
    }
}

}  // namespace tintora::pattern_items
