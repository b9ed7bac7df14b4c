// Literal detection and the multi-literal automaton.
#include "engine/literal_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <numeric>
#include <queue>

#include "engine/unit_scan.h"

namespace tintora {
std::optional<std::wstring> LiteralOfPattern(const PatternTree& tree) {
    // ] and } stand for themselves only where nothing opened them.
    constexpr std::wstring_view kOperators = L"]}";
    constexpr std::wstring_view kEscapable = L"\\()*[]{}";
    if (tree.Root().childCount != 1)
        return std::nullopt;
    std::wstring literal;
    for (const PatternNode& item : tree.ChildrenOf(tree.Child(tree.Root(), 0))) {
        const std::wstring_view text = tree.Text(item);
        const bool plain = text.size() == 1 && kOperators.find(text[0]) == std::wstring_view::npos;
        const bool escaped =
            text.size() == 2 && kEscapable.find(text[1]) != std::wstring_view::npos;
        if (item.kind != PatternNodeKind::kUnit || !(plain || escaped))
            return std::nullopt;
        literal += static_cast<wchar_t>(item.value);
    }
    if (literal.empty())
        return std::nullopt;
    return literal;
}

std::optional<std::wstring> LiteralOfPattern(std::wstring_view pattern) {
    return LiteralOfPattern(PatternTree(pattern));
}

size_t LiteralMatcher::Add(const std::wstring& literal) {
    std::wstring folded = literal;
    if (fold_)
        std::transform(folded.begin(), folded.end(), folded.begin(), fold_);
    const auto [entry, added] = ids_.try_emplace(folded, literals_.size());
    if (added) {
        literals_.push_back(folded);
        built_ = std::make_shared<BuiltAutomata>();
    }
    return entry->second;
}

// The characters of the literals become classes (0: any other character), and every state has
// a complete row of transitions, so the scan does one table look-up per character. As a plain
// trie (for tokens) a missing edge leads to kDead; as an Aho-Corasick automaton it follows the
// failure links.
struct LiteralMatcher::Automaton {
    static constexpr uint32_t kDead = UINT32_MAX;

    std::array<uint32_t, 128> asciiClass{};
    std::vector<std::pair<wchar_t, uint32_t>> otherClasses;  // sorted
    size_t classCount = 1;
    std::vector<uint32_t> next;         // state * classCount + class
    std::vector<uint32_t> outputStart;  // per state, into outputs; one extra at the end
    std::vector<uint32_t> outputs;      // literal ids ending at each state

    uint32_t ClassOf(wchar_t c) const {
        if (c >= 0 && c < 128)
            return asciiClass[static_cast<size_t>(c)];
        const auto found = std::lower_bound(otherClasses.begin(), otherClasses.end(),
                                            std::make_pair(c, uint32_t{0}));
        return found != otherClasses.end() && found->first == c ? found->second : 0;
    }
    uint32_t Next(uint32_t state, wchar_t c) const { return next[state * classCount + ClassOf(c)]; }
};

namespace {

using Automaton = LiteralMatcher::Automaton;

void AddClasses(Automaton& a, const std::wstring& literal) {
    for (const wchar_t c : literal) {
        if (a.ClassOf(c) != 0)
            continue;
        const auto cls = static_cast<uint32_t>(a.classCount++);
        if (c >= 0 && c < 128) {
            a.asciiClass[static_cast<size_t>(c)] = cls;
        } else {
            const auto at = std::lower_bound(a.otherClasses.begin(), a.otherClasses.end(),
                                             std::make_pair(c, cls));
            a.otherClasses.insert(at, {c, cls});
        }
    }
}

// How many states the trie of the literals ids has: the root and one per distinct prefix.
size_t TrieStateCount(const std::vector<std::wstring>& literals, const std::vector<size_t>& ids) {
    std::vector<std::wstring_view> sorted;
    sorted.reserve(ids.size());
    for (const size_t id : ids)
        sorted.emplace_back(literals[id]);
    std::sort(sorted.begin(), sorted.end());
    size_t states = 1;
    std::wstring_view previous;
    for (const std::wstring_view literal : sorted) {
        const auto shared =
            std::mismatch(literal.begin(), literal.end(), previous.begin(), previous.end());
        states += static_cast<size_t>(literal.end() - shared.first);
        previous = literal;
    }
    return states;
}

// The trie of the literals, its table sized once; noEdge in next means "no edge" (the root is
// never a child, so 0 can say it).
std::vector<std::vector<uint32_t>> BuildTrie(Automaton& a,
                                             const std::vector<std::wstring>& literals,
                                             const std::vector<size_t>& ids, uint32_t noEdge) {
    const size_t width = a.classCount;
    const size_t states = TrieStateCount(literals, ids);
    a.next.assign(states * width, noEdge);
    std::vector<std::vector<uint32_t>> own(states);
    uint32_t added = 1;
    for (const size_t id : ids) {
        uint32_t state = 0;
        for (const wchar_t c : literals[id]) {
            uint32_t& edge = a.next[state * width + a.ClassOf(c)];
            if (edge == noEdge)
                edge = added++;
            state = edge;
        }
        own[state].push_back(static_cast<uint32_t>(id));
    }
    return own;
}

void SetOutputs(Automaton& a, const std::vector<std::vector<uint32_t>>& out) {
    a.outputStart.assign(out.size() + 1, 0);
    for (size_t state = 0; state < out.size(); ++state) {
        a.outputStart[state] = static_cast<uint32_t>(a.outputs.size());
        a.outputs.insert(a.outputs.end(), out[state].begin(), out[state].end());
    }
    a.outputStart[out.size()] = static_cast<uint32_t>(a.outputs.size());
}

// Completes the trie through the failure links, breadth first, gathering the outputs of
// each state's suffixes.
void CompleteWithFailureLinks(Automaton& a, const std::vector<std::vector<uint32_t>>& own) {
    const size_t width = a.classCount;
    std::vector<uint32_t> fail(own.size(), 0);
    std::vector<std::vector<uint32_t>> out(own.size());
    std::queue<uint32_t> queue;
    for (size_t cls = 0; cls < width; ++cls) {
        if (const uint32_t child = a.next[cls]; child != 0)
            queue.push(child);
    }
    while (!queue.empty()) {
        const uint32_t state = queue.front();
        queue.pop();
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
    SetOutputs(a, out);
}

// The first place from at on where a unit of text does not pass test, or its size.
template <typename Test>
size_t Skip(std::wstring_view text, size_t at, const Test& test) {
    while (at < text.size() && test(text[at]))
        ++at;
    return at;
}

}  // namespace

LiteralMatcher::Automaton LiteralMatcher::Build(const std::vector<size_t>& ids,
                                                bool anywhere) const {
    Automaton a;
    for (const size_t id : ids)
        AddClasses(a, literals_[id]);
    const std::vector<std::vector<uint32_t>> own =
        BuildTrie(a, literals_, ids, anywhere ? 0 : Automaton::kDead);
    if (anywhere)
        CompleteWithFailureLinks(a, own);
    else
        SetOutputs(a, own);
    return a;
}

struct LiteralMatcher::BuiltAutomata {
    std::atomic<size_t> unitsSearched{0};
    std::mutex mutex;
    std::map<std::pair<std::vector<size_t>, bool>, std::shared_ptr<const Automaton>> automata;
};

std::shared_ptr<const LiteralMatcher::Automaton> LiteralMatcher::Built(
    const std::vector<size_t>& ids, bool anywhere) const {
    if (!built_)  // no literals
        return std::make_shared<const Automaton>(Build(ids, anywhere));
    std::lock_guard lock(built_->mutex);
    auto& automaton = built_->automata[{ids, anywhere}];
    if (!automaton)
        automaton = std::make_shared<const Automaton>(Build(ids, anywhere));
    return automaton;
}

bool LiteralMatcher::WorthTrie(size_t units) const {
    return built_ && built_->unitsSearched.fetch_add(units, std::memory_order_relaxed) + units >=
                         unitsWorthTrie_;
}

// Adds from to the places of the literals that text spells out from there to its end: walking
// the trie (built without failure links) when there is one, else looking the folded units up.
template <typename Fold>
void LiteralMatcher::AddSpelledOut(std::wstring_view text, size_t from, const Automaton* trie,
                                   const Fold& folded, std::vector<Hit>& found) const {
    if (!trie) {
        std::wstring spelled(text.size() - from, L'\0');
        std::transform(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                       spelled.begin(), folded);
        if (const auto known = ids_.find(spelled); known != ids_.end())
            found.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(known->second)});
        return;
    }
    uint32_t state = 0;
    for (size_t at = from; at < text.size() && state != Automaton::kDead; ++at)
        state = trie->Next(state, folded(text[at]));
    if (state == Automaton::kDead)
        return;
    for (uint32_t o = trie->outputStart[state]; o < trie->outputStart[state + 1]; ++o)
        found.push_back({static_cast<uint32_t>(from), trie->outputs[o]});
}

// Calls search(delimiter, folded, found) with quick forms of isDelimiter and of the fold, and
// returns what it found.
template <typename Search>
std::vector<LiteralMatcher::Hit> LiteralMatcher::WithLookUps(
    const std::function<bool(wchar_t)>& isDelimiter, const Search& search) const {
    std::vector<Hit> found;
    std::array<bool, 128> asciiDelimiter{};
    for (wchar_t c = 0; c < 128; ++c)
        asciiDelimiter[static_cast<size_t>(c)] = isDelimiter(c);
    const auto delimiter = [&](wchar_t c) {
        return c >= 0 && c < 128 ? asciiDelimiter[static_cast<size_t>(c)] : isDelimiter(c);
    };
    std::array<wchar_t, 128> asciiFold{};
    for (wchar_t c = 0; c < 128; ++c)
        asciiFold[static_cast<size_t>(c)] = fold_ ? fold_(c) : c;
    const auto folded = [&](wchar_t c) {
        if (c >= 0 && c < 128)
            return asciiFold[static_cast<size_t>(c)];
        return fold_ ? fold_(c) : c;
    };
    search(delimiter, folded, found);
    return found;
}

std::vector<LiteralMatcher::Hit> LiteralMatcher::FindDelimited(
    std::wstring_view text, const std::function<bool(wchar_t)>& isDelimiter) const {
    return WithLookUps(isDelimiter, [&](const auto& delimiter, const auto& folded, auto& found) {
        std::vector<size_t> tokens, anywhere;
        for (size_t id = 0; id < literals_.size(); ++id) {
            const bool hasDelimiter =
                std::any_of(literals_[id].begin(), literals_[id].end(), delimiter);
            (hasDelimiter ? anywhere : tokens).push_back(id);
        }
        if (!tokens.empty())
            FindTokens(text, tokens, WorthTrie(text.size()), delimiter, folded, found);
        if (anywhere.empty())
            return;
        // These come ordered by where they end; into the order of the others.
        const auto tokensEnd = static_cast<std::ptrdiff_t>(found.size());
        FindAnywhere(text, *Built(anywhere, true), delimiter, folded, found);
        const auto byPosition = [](const Hit& a, const Hit& b) { return a.position < b.position; };
        std::stable_sort(found.begin() + tokensEnd, found.end(), byPosition);
        std::inplace_merge(found.begin(), found.begin() + tokensEnd, found.end(), byPosition);
    });
}

std::vector<LiteralMatcher::Hit> LiteralMatcher::FindRunEnds(
    std::wstring_view text, const std::function<bool(wchar_t)>& isDelimiter,
    std::wstring_view joiners) const {
    const CharSet joiner(joiners);
    const auto runBreak = [&](wchar_t c) { return isDelimiter(c) && !joiner.Contains(c); };
    return WithLookUps(runBreak, [&](const auto& delimiter, const auto& folded, auto& found) {
        std::vector<size_t> ids(literals_.size());
        std::iota(ids.begin(), ids.end(), size_t{0});
        const std::shared_ptr<const Automaton> trie =
            WorthTrie(text.size()) ? Built(ids, false) : nullptr;
        const auto inRun = [&](wchar_t c) { return !delimiter(c); };
        const auto inPart = [&](wchar_t c) { return !joiner.Contains(c); };
        for (size_t end = 0; end < text.size();) {
            const size_t start = Skip(text, end, delimiter);
            end = Skip(text, start, inRun);
            // A literal may begin at the run's start and right after each joiner in it.
            const std::wstring_view run = text.substr(0, end);
            for (size_t from = start; from < end; from = Skip(run, from, inPart) + 1)
                AddSpelledOut(run, from, trie.get(), folded, found);
        }
    });
}

// A literal without delimiters is accepted exactly where it is a whole token: it cannot
// overlap an accepted occurrence of itself, so nothing the search would skip matters.
template <typename IsDelimiter, typename Fold>
void LiteralMatcher::FindTokens(std::wstring_view text, const std::vector<size_t>& ids,
                                bool withTrie, const IsDelimiter& delimiter, const Fold& folded,
                                std::vector<Hit>& found) const {
    const std::shared_ptr<const Automaton> built = withTrie ? Built(ids, false) : nullptr;
    if (const auto firsts = FewFirstUnits(ids)) {
        FindTokensFrom(text, *firsts, built.get(), delimiter, folded, found);
        return;
    }
    if (!built) {
        for (size_t end = 0; end < text.size();) {
            const size_t start = Skip(text, end, delimiter);
            end = Skip(text, start, [&](wchar_t c) { return !delimiter(c); });
            if (start < end)
                AddSpelledOut(text.substr(0, end), start, nullptr, folded, found);
        }
        return;
    }
    const Automaton& trie = *built;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && delimiter(text[i]))
            ++i;
        const size_t start = i;
        uint32_t state = 0;
        for (; i < text.size() && !delimiter(text[i]); ++i) {
            if (state != Automaton::kDead)
                state = trie.Next(state, folded(text[i]));
        }
        if (start == i || state == Automaton::kDead)
            continue;
        for (uint32_t o = trie.outputStart[state]; o < trie.outputStart[state + 1]; ++o) {
            found.push_back({static_cast<uint32_t>(start), trie.outputs[o]});
        }
    }
}

std::optional<std::wstring> LiteralMatcher::FewFirstUnits(const std::vector<size_t>& ids) const {
    if (fold_)
        return std::nullopt;  // other units may fold into the first ones
    std::wstring firsts;
    for (const size_t id : ids) {
        if (firsts.find(literals_[id][0]) == std::wstring::npos)
            firsts += literals_[id][0];
    }
    if (firsts.size() > UnitScan::kMostUnits)
        return std::nullopt;
    return firsts;
}

// Where the literals begin with a few units, only the tokens that begin with one of them are
// read: most of a text is passed over 64 units at a time.
template <typename IsDelimiter, typename Fold>
void LiteralMatcher::FindTokensFrom(std::wstring_view text, std::wstring_view firsts,
                                    const Automaton* trie, const IsDelimiter& delimiter,
                                    const Fold& folded, std::vector<Hit>& found) const {
    UnitScan scan(text, firsts);
    const auto inToken = [&](wchar_t c) { return !delimiter(c); };
    for (size_t start = 0; (start = scan.Next(start)) < text.size(); ++start) {
        if (start > 0 && !delimiter(text[start - 1]))
            continue;  // inside a token
        AddSpelledOut(text.substr(0, Skip(text, start, inToken)), start, trie, folded, found);
    }
}

template <typename IsDelimiter, typename Fold>
void LiteralMatcher::FindAnywhere(std::wstring_view text, const Automaton& a,
                                  const IsDelimiter& delimiter, const Fold& folded,
                                  std::vector<Hit>& found) const {
    std::vector<size_t> searchResumesAt(literals_.size(), 0);
    uint32_t state = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        state = a.Next(state, folded(text[i]));
        for (uint32_t o = a.outputStart[state]; o < a.outputStart[state + 1]; ++o) {
            const uint32_t id = a.outputs[o];
            const size_t end = i + 1;
            const size_t start = end - literals_[id].size();
            // A search for this literal alone would have skipped an occurrence overlapping
            // the previous one.
            if (start < searchResumesAt[id])
                continue;
            searchResumesAt[id] = end;
            if (start > 0 && !delimiter(text[start - 1]))
                continue;
            if (end < text.size() && !delimiter(text[end]))
                continue;
            found.push_back({static_cast<uint32_t>(start), id});
        }
    }
}

}  // namespace tintora
