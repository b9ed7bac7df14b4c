// Literal detection and the multi-literal automaton.
#include "engine/literal_search.h"

#include <algorithm>
#include <array>
#include <queue>

namespace tintora {
namespace {

constexpr std::wstring_view kEscapable = L"\\()*[]{}";
constexpr std::wstring_view kOperators = L".+?|^$()*[]{}";

}  // namespace

std::optional<std::wstring> LiteralOfPattern(std::wstring_view pattern) {
    std::wstring literal;
    for (size_t i = 0; i < pattern.size(); ++i) {
        wchar_t c = pattern[i];
        if (c == L'\\') {
            if (i + 1 == pattern.size() ||
                kEscapable.find(pattern[i + 1]) == std::wstring_view::npos)
                return std::nullopt;
            c = pattern[++i];
        } else if (kOperators.find(c) != std::wstring_view::npos) {
            return std::nullopt;
        }
        literal += c;
    }
    if (literal.empty())
        return std::nullopt;
    return literal;
}

size_t LiteralMatcher::Add(const std::wstring& literal) {
    const auto [entry, added] = ids_.try_emplace(literal, literals_.size());
    if (added)
        literals_.push_back(literal);
    return entry->second;
}

// The characters of the literals become classes (0: any other character), and every state has
// a complete row of transitions, so the scan does one table look-up per character.
struct LiteralMatcher::Automaton {
    std::array<uint32_t, 128> asciiClass{};
    std::vector<std::pair<wchar_t, uint32_t>> otherClasses;  // sorted
    size_t classCount = 1;
    std::vector<uint32_t> next;         // state * classCount + class
    std::vector<uint32_t> outputStart;  // per state, into outputs; one extra at the end
    std::vector<uint32_t> outputs;      // literal ids ending at each state, suffixes included

    uint32_t ClassOf(wchar_t c) const {
        if (c >= 0 && c < 128)
            return asciiClass[static_cast<size_t>(c)];
        const auto found = std::lower_bound(otherClasses.begin(), otherClasses.end(),
                                            std::make_pair(c, uint32_t{0}));
        return found != otherClasses.end() && found->first == c ? found->second : 0;
    }
};

LiteralMatcher::Automaton LiteralMatcher::Build() const {
    Automaton a;
    for (const std::wstring& literal : literals_) {
        for (const wchar_t c : literal) {
            if (a.ClassOf(c) != 0)
                continue;
            const auto cls = static_cast<uint32_t>(a.classCount++);
            if (c >= 0 && c < 128) {
                a.asciiClass[static_cast<size_t>(c)] = cls;
            } else {
                a.otherClasses.insert(std::lower_bound(a.otherClasses.begin(), a.otherClasses.end(),
                                                       std::make_pair(c, cls)),
                                      {c, cls});
            }
        }
    }
    // The trie: 0 in next means "no edge yet" (the root is never a child).
    const size_t width = a.classCount;
    a.next.assign(width, 0);
    std::vector<std::vector<uint32_t>> own(1);
    for (size_t id = 0; id < literals_.size(); ++id) {
        uint32_t state = 0;
        for (const wchar_t c : literals_[id]) {
            uint32_t& edge = a.next[state * width + a.ClassOf(c)];
            if (edge == 0) {
                edge = static_cast<uint32_t>(own.size());
                own.emplace_back();
                a.next.resize(a.next.size() + width, 0);
            }
            state = a.next[state * width + a.ClassOf(c)];
        }
        own[state].push_back(static_cast<uint32_t>(id));
    }
    // Breadth first: complete the transitions through the failure links and gather outputs.
    const size_t states = own.size();
    std::vector<uint32_t> fail(states, 0);
    std::vector<std::vector<uint32_t>> out(states);
    std::vector<uint32_t> order;
    std::queue<uint32_t> queue;
    for (size_t cls = 0; cls < width; ++cls) {
        if (const uint32_t child = a.next[cls]; child != 0)
            queue.push(child);
    }
    while (!queue.empty()) {
        const uint32_t state = queue.front();
        queue.pop();
        order.push_back(state);
        out[state] = own[state];
        out[state].insert(out[state].end(), out[fail[state]].begin(), out[fail[state]].end());
        for (size_t cls = 0; cls < width; ++cls) {
            uint32_t& edge = a.next[state * width + cls];
            const uint32_t viaFail = a.next[fail[state] * width + cls];
            if (edge == 0) {
                edge = viaFail;
            } else {
                fail[edge] = viaFail;
                queue.push(edge);
            }
        }
    }
    a.outputStart.assign(states + 1, 0);
    for (size_t state = 0; state < states; ++state) {
        a.outputStart[state] = static_cast<uint32_t>(a.outputs.size());
        a.outputs.insert(a.outputs.end(), out[state].begin(), out[state].end());
    }
    a.outputStart[states] = static_cast<uint32_t>(a.outputs.size());
    return a;
}

std::vector<std::vector<uint32_t>> LiteralMatcher::FindDelimited(
    std::wstring_view text, const std::function<bool(wchar_t)>& isDelimiter) const {
    std::vector<std::vector<uint32_t>> found(literals_.size());
    if (literals_.empty())
        return found;
    const Automaton a = Build();
    std::vector<size_t> searchResumesAt(literals_.size(), 0);
    const size_t width = a.classCount;
    uint32_t state = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        state = a.next[state * width + a.ClassOf(text[i])];
        for (uint32_t o = a.outputStart[state]; o < a.outputStart[state + 1]; ++o) {
            const uint32_t id = a.outputs[o];
            const size_t end = i + 1;
            const size_t start = end - literals_[id].size();
            // A search for this literal alone would have skipped an occurrence overlapping
            // the previous one.
            if (start < searchResumesAt[id])
                continue;
            searchResumesAt[id] = end;
            if (start > 0 && !isDelimiter(text[start - 1]))
                continue;
            if (end < text.size() && !isDelimiter(text[end]))
                continue;
            found[id].push_back(static_cast<uint32_t>(start));
        }
    }
    return found;
}

}  // namespace tintora
