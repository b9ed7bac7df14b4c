// Reading ^P[^\n]* patterns and finding their matches from the line starts.
#include "engine/line_rest_rule.h"

#include <utility>

namespace tintora {
namespace {

constexpr std::wstring_view kRestOfLine = L"[^\\n]*";

constexpr bool IsPrintableAscii(wchar_t c) {
    return c >= L' ' && c <= L'~';
}

constexpr bool IsAsciiAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Outside a class, the characters that are operators rather than themselves.
constexpr std::wstring_view kOperators = L"\\^$.|?*+()[]{}";

// The character that the plain or escaped character at i stands for, moving i past it; nullopt
// for anything else (an escape of a letter or digit is a class, an anchor or a reference).
std::optional<wchar_t> LiteralAt(std::wstring_view p, size_t& i, std::wstring_view operators) {
    if (i >= p.size() || !IsPrintableAscii(p[i]))
        return std::nullopt;
    if (p[i] != L'\\') {
        if (operators.find(p[i]) != std::wstring_view::npos)
            return std::nullopt;
        return p[i++];
    }
    if (i + 1 >= p.size() || !IsPrintableAscii(p[i + 1]) || IsAsciiAlnum(p[i + 1]))
        return std::nullopt;
    i += 2;
    return p[i - 1];
}

// The units of the bracket class that opens at i ([a-z+], not negated, with no nested
// brackets), moving i past it.
std::optional<std::bitset<128>> ClassAt(std::wstring_view p, size_t& i) {
    size_t at = i + 1;
    if (at < p.size() && (p[at] == L'^' || p[at] == L']'))
        return std::nullopt;
    std::bitset<128> units;
    // Within a class [ and ] are refused unescaped; - makes a range between two members.
    constexpr std::wstring_view kClassOperators = L"[]";
    while (at < p.size() && p[at] != L']') {
        // An unescaped - that neither opens nor closes the class reads differently to
        // different dialects after a range ([a-c-e]); it is only taken between two members.
        if (p[at] == L'-' && at != i + 1 && at + 1 < p.size() && p[at + 1] != L']')
            return std::nullopt;
        const std::optional<wchar_t> low = LiteralAt(p, at, kClassOperators);
        if (!low)
            return std::nullopt;
        wchar_t high = *low;
        if (at + 1 < p.size() && p[at] == L'-' && p[at + 1] != L']') {
            ++at;
            const std::optional<wchar_t> end = LiteralAt(p, at, kClassOperators);
            if (!end || *end < *low)
                return std::nullopt;
            high = *end;
        }
        for (wchar_t c = *low; c <= high; ++c)
            units.set(static_cast<size_t>(c));
    }
    if (at >= p.size())
        return std::nullopt;
    i = at + 1;
    return units;
}

}  // namespace

std::optional<LineRestRule> LineRestRule::Of(std::wstring_view pattern) {
    if (!pattern.starts_with(L'^') || !pattern.ends_with(kRestOfLine))
        return std::nullopt;
    const std::wstring_view prefix = pattern.substr(1, pattern.size() - 1 - kRestOfLine.size());
    std::vector<UnitSet> units;
    for (size_t i = 0; i < prefix.size();) {
        std::optional<UnitSet> set;
        if (prefix[i] == L'[') {
            set = ClassAt(prefix, i);
        } else if (const std::optional<wchar_t> unit = LiteralAt(prefix, i, kOperators)) {
            set.emplace().set(static_cast<size_t>(*unit));
        }
        if (!set)
            return std::nullopt;
        units.push_back(*set);
    }
    if (units.empty())
        return std::nullopt;
    return LineRestRule(std::move(units));
}

bool LineRestRule::PrefixAt(std::wstring_view text, size_t at) const {
    if (text.size() - at < prefix_.size())
        return false;
    for (size_t k = 0; k < prefix_.size(); ++k) {
        const wchar_t unit = text[at + k];
        if (unit < 0 || unit >= 128 || !prefix_[k][static_cast<size_t>(unit)])
            return false;
    }
    return true;
}

SearchOutcome LineRestRule::Search(const SearchText& searched, const MatchVisitor& onMatch) const {
    const std::wstring_view text = searched.text();
    const std::vector<size_t>& lineStarts = searched.LineStarts();
    // The prefix holds no line feed, so a match ends where the next line starts, or at the end
    // of a text without a last line feed.
    for (size_t line = 0; line < lineStarts.size(); ++line) {
        const size_t at = lineStarts[line];
        if (at >= text.size() || !PrefixAt(text, at))
            continue;
        const size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1] - 1 : text.size();
        if (!onMatch({.position = at, .length = end - at}))
            break;
    }
    return SearchOutcome::Done;
}

}  // namespace tintora
