// A pattern is scanned item by item: an escape is two characters, a class runs to its
// closing bracket, and only parentheses outside both open or close groups.
#include "import/pattern_text.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <cctype>
#include <cstdio>

#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora::import {
namespace {

// Where the class that opens at `open` ends (the index of its ]).
size_t ClassEnd(const std::string& pattern, size_t open) {
    size_t i = open + 1;
    if (i < pattern.size() && pattern[i] == '^')
        ++i;
    // A ] directly after the opening [ or [^ is an ordinary character, so the search for the end
    // starts behind it: []a] ends at index 3 and [^]a] at 4.
    if (i < pattern.size() && pattern[i] == ']')
        ++i;
    for (; i < pattern.size(); ++i) {
        // An escaped character is skipped, and so is a named class such as [:alpha:], whose own ]
        // would end the search too soon: [[:alpha:]_] ends at index 11, not 9.
        if (pattern[i] == '\\')
            ++i;
        else if (pattern[i] == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':')
            i = pattern.find(":]", i + 2) == std::string::npos ? i : pattern.find(":]", i + 2) + 1;
        else if (pattern[i] == ']')
            return i;
    }
    // An unclosed class runs to the end: the length is returned, one past the last index, which
    // ends the loops of the callers.
    return pattern.size();
}

// Whether the ( at open gets a group number. A bare ( does, and so do the named forms (?P<n>,
// (?<n> and (?'n'; the (?: form, the lookarounds and inline flags do not.
bool OpensCapture(const std::string& pattern, size_t open) {
    if (open + 1 >= pattern.size() || pattern[open + 1] != '?')
        return true;
    const std::string after = pattern.substr(open + 2, 2);
    return after.starts_with("P<") || after.starts_with("'") ||
           (after.starts_with("<") && after != "<=" && after != "<!");
}

// Calls visit(index) for every character outside escapes and classes.
template <typename Visit>
void ForEachPlainCharacter(const std::string& pattern, Visit visit) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == '[') {
            i = ClassEnd(pattern, i);
        } else {
            visit(i);
        }
    }
}

// The text with a backslash before each character that is special.
std::string WithBackslashBefore(const std::string& text, std::string_view special) {
    std::string escaped;
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string EscapedLiteral(const std::string& text) {
    return WithBackslashBefore(text, "\\^$.|?*+()[]{}");
}

// The - and the ^ are escaped wherever they stand, so a-z becomes a\-z, three characters and not a
// range; the [ is escaped so that no named class can begin.
std::string EscapedInClass(const std::string& text) {
    return WithBackslashBefore(text, "\\]-[^");
}

// The pattern (a)(?:b)[(]\((?<n>c) gives 2: the class and the escape are not visited, and (?: does
// not capture.
int CaptureGroupCount(const std::string& pattern) {
    int count = 0;
    ForEachPlainCharacter(
        pattern, [&](size_t i) { count += pattern[i] == '(' && OpensCapture(pattern, i); });
    return count;
}

// For a pattern that will stand behind other capture groups, as many as by says: (a)\1 shifted by
// 2 becomes (a)\3. A class is copied whole, since \1 is no reference there, and \0 is left alone.
std::string WithBackreferencesShifted(const std::string& pattern, int by) {
    std::string shifted;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '[') {
            const size_t end = ClassEnd(pattern, i);
            shifted += pattern.substr(i, end - i + 1);
            i = end;
        } else if (pattern[i] == '\\' && i + 1 < pattern.size() &&
                   std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
                   pattern[i + 1] != '0') {
            size_t end = i + 1;
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])))
                ++end;
            shifted += "\\" + std::to_string(std::stoi(pattern.substr(i + 1, end - i - 1)) + by);
            // Set to the last digit, because the loop itself steps on to the character after the
            // number.
            i = end - 1;
        } else {
            shifted += pattern[i];
            // An escape is copied as a pair, so the 1 in \\1, an escaped backslash and a digit, is
            // not taken for a reference.
            if (pattern[i] == '\\' && i + 1 < pattern.size())
                shifted += pattern[++i];
        }
    }
    return shifted;
}

std::string WithDotsStoppingAtLineEnd(const std::string& pattern) {
    std::vector<size_t> dots;
    ForEachPlainCharacter(pattern, [&](size_t i) {
        if (pattern[i] == '.')
            dots.push_back(i);
    });
    std::string rewritten = pattern;
    // Replaced from the back, because each replacement makes the text four characters longer and
    // would shift the positions still to come: a.b. becomes a[^\n]b[^\n].
    for (auto dot = dots.rbegin(); dot != dots.rend(); ++dot)
        rewritten.replace(*dot, 1, "[^\\n]");
    return rewritten;
}

std::string WithNonAsciiEscaped(const std::string& pattern) {
    if (std::all_of(pattern.begin(), pattern.end(), [](char c) { return IsAscii(c); }))
        return pattern;
    std::string escaped;
    for (const wchar_t c : Decode(pattern, "UTF-8")) {
        const auto code = static_cast<unsigned long>(c);
        if (code < 0x80) {
            escaped += static_cast<char>(code);
            continue;
        }
        // Room for \x{, sixteen hex digits, } and the closing zero, 21 characters in all; é
        // becomes \x{E9}.
        char hex[24];
        std::snprintf(hex, sizeof hex, "\\x{%lX}", code);
        escaped += hex;
    }
    return escaped;
}

std::string WithLiteralEscapesPlain(const std::string& pattern) {
    std::string plain;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Boost reads \< and \> as word edges and \` and \' as the ends of the text, so their
        // backslash is dropped and the next round adds the bare character: \<a\> becomes <a>.
        // Other escapes are copied as pairs, which keeps \\< whole.
        if (pattern[i] == '\\' && i + 1 < pattern.size() &&
            std::string_view("'`<>").find(pattern[i + 1]) != std::string_view::npos)
            continue;
        plain += pattern[i];
        if (pattern[i] == '\\' && i + 1 < pattern.size())
            plain += pattern[++i];
    }
    return plain;
}

std::optional<std::vector<std::string>> SplitAlternatives(const std::string& pattern,
                                                          size_t limit) {
    // The span whose top-level bars are cut: the first group, or the whole pattern.
    std::vector<size_t> bars;
    size_t open = std::string::npos, close = std::string::npos;
    int depth = 0;
    ForEachPlainCharacter(pattern, [&](size_t i) {
        if (pattern[i] == '(') {
            const bool lookaround =
                pattern.compare(i, 3, "(?=") == 0 || pattern.compare(i, 3, "(?!") == 0 ||
                pattern.compare(i, 4, "(?<=") == 0 || pattern.compare(i, 4, "(?<!") == 0;
            if (depth++ == 0 && open == std::string::npos && bars.empty() && !lookaround)
                open = i;
        } else if (pattern[i] == ')') {
            if (--depth == 0 && close == std::string::npos && i > open)
                close = i;
        } else if (pattern[i] == '|' &&
                   (depth == 0 || (depth == 1 && close == std::string::npos))) {
            bars.push_back(i);
        }
    });
    size_t first = 0, last = pattern.size();
    std::string head, tail;
    const bool wholeHasBars = std::any_of(bars.begin(), bars.end(), [&](size_t bar) {
        return open == std::string::npos || bar < open ||
               (close != std::string::npos && bar > close);
    });
    if (!wholeHasBars && open != std::string::npos && close != std::string::npos) {
        // For \b(?:a|b|c)\b the head is \b(?: and the tail is )\b, so each part is a full pattern
        // with the same edges. A capturing group comes back as (?:. Other forms, such as (?i: or a
        // named group, give nullopt.
        first = pattern[open + 1] == '?' && pattern[open + 2] == ':' ? open + 3 : open + 1;
        if (pattern[open + 1] == '?' && first == open + 1)
            return std::nullopt;
        last = close;
        head = pattern.substr(0, open) + "(?:";
        tail = ")" + pattern.substr(close + 1);
    } else if (!wholeHasBars) {
        return std::nullopt;
    }
    std::vector<std::string> alternatives;
    size_t start = first;
    for (const size_t bar : bars) {
        if (bar > first && bar < last) {
            alternatives.push_back(pattern.substr(start, bar - start));
            start = bar + 1;
        }
    }
    alternatives.push_back(pattern.substr(start, last - start));
    std::vector<std::string> parts;
    std::string current;
    for (const std::string& alternative : alternatives) {
        // Parts are filled greedily and in order, the 1 being the joining bar. With the head and
        // tail of \b(?:a|b|c)\b and a limit of 11, a and b make \b(?:a|b)\b, exactly 11
        // characters, and c starts a new part.
        if (!current.empty() &&
            head.size() + current.size() + alternative.size() + 1 + tail.size() > limit) {
            parts.push_back(head + current + tail);
            current.clear();
        }
        current += (current.empty() ? "" : "|") + alternative;
    }
    parts.push_back(head + current + tail);
    // A single alternative can be too long by itself; it is not cut further, so the caller gets
    // nullopt instead of a part over the limit.
    if (std::any_of(parts.begin(), parts.end(),
                    [&](const std::string& part) { return part.size() > limit; }))
        return std::nullopt;
    return parts;
}

// Gives the groups only when the pattern is nothing but capture groups side by side: (a)(\s+)(b)
// gives three, (a)b and (a)+ give nullopt. start is where the next group must open.
std::optional<std::vector<std::string>> TopLevelGroups(const std::string& pattern) {
    std::vector<std::string> groups;
    int depth = 0;
    size_t start = 0;
    bool whole = true;
    ForEachPlainCharacter(pattern, [&](size_t i) {
        if (pattern[i] == '(') {
            if (depth == 0) {
                whole = whole && i == start && OpensCapture(pattern, i);
                start = i;
            }
            ++depth;
        } else if (pattern[i] == ')') {
            if (--depth == 0) {
                groups.push_back(pattern.substr(start, i - start + 1));
                start = i + 1;
            }
        } else if (depth == 0) {
            whole = false;
        }
    });
    // An escape or a class outside every group leaves a gap between the groups.
    size_t length = 0;
    for (const std::string& group : groups)
        length += group.size();
    // The length catches what is not visited: in (a)\s the group has 3 characters and the pattern
    // 5.
    if (!whole || depth != 0 || groups.empty() || length != pattern.size())
        return std::nullopt;
    return groups;
}

std::optional<std::vector<std::string>> PlainWords(const std::string& pattern) {
    // Group 1 holds the words in parentheses, group 2 a bare list. The edges around them are
    // matched but not reported: \b(?:if|else)\b gives if and else, and so does if|else.
    static const boost::regex edges(
        R"(^(?:\\b|\(\?<!\[?\\w[^)]*\))?\((?:\?:)?([\w|]+)\)(?:\\b|\(\?!\[?\\w[^)]*\)|\(\?=[^)]*\))?$)"
        R"(|^(?:\\b)?([\w|]+)(?:\\b)?$)");
    boost::smatch match;
    if (!boost::regex_match(pattern, match, edges))
        return std::nullopt;
    const std::string list = match[1].matched ? match[1].str() : match[2].str();
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t bar = std::min(list.find('|', start), list.size());
        // An empty word, as after a trailing bar, refuses the whole pattern instead of being
        // skipped.
        if (bar == start)
            return std::nullopt;
        words.push_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

}  // namespace tintora::import
