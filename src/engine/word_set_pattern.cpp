// Reading a keyword pattern's finite set of words off its tree.
#include "engine/word_set_pattern.h"

#include <algorithm>
#include <set>

#include "engine/pattern_tree.h"

namespace tintora {
namespace {

constexpr size_t kMaxWords = 4096;
// The characters with a meaning of their own in a pattern, which a joiner cannot be written as.
constexpr std::wstring_view kOperators = L".+*?|()[]{}^$\\";

bool IsAsciiWordChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
}

using WordList = std::set<std::wstring>;
using ItemList = std::vector<const PatternNode*>;

bool IsAssertion(const PatternNode& node, wchar_t which) {
    return node.kind == PatternNodeKind::kAssertion && node.value == static_cast<uint32_t>(which);
}

// A unit written as itself, not escaped.
bool IsPlainUnit(const PatternTree& tree, const PatternNode& node) {
    return node.kind == PatternNodeKind::kUnit && tree.Text(node).size() == 1;
}

// The text of the items of the sequence from from to before to.
std::wstring_view TextOf(const PatternTree& tree, const PatternNode& sequence, size_t from,
                         size_t to) {
    const size_t begin = tree.Child(sequence, from).begin;
    return tree.Pattern().substr(begin, tree.Child(sequence, to - 1).end - begin);
}

// Expands alternation := sequence ("|" sequence)*, sequence := item*, item := (word char |
// joiner | class of word characters | (...) | (?:...)) "?"?; any other node fails.
class Expander {
  public:
    // joiners: the non-word characters that may stand in a word as themselves.
    Expander(const PatternTree& tree, std::wstring_view joiners) : tree_(tree), joiners_(joiners) {}

    std::optional<WordList> Alternation(const PatternNode& alternation) const {
        std::optional<WordList> words;
        for (const PatternNode& branch : tree_.ChildrenOf(alternation)) {
            auto more = Sequence(branch, 0, branch.childCount);
            if (!more)
                return std::nullopt;
            if (!words) {
                words = std::move(more);
                continue;
            }
            words->merge(*more);
            if (words->size() > kMaxWords)
                return std::nullopt;
        }
        return words;
    }

    // The items of the sequence from from to before to.
    std::optional<WordList> Sequence(const PatternNode& sequence, size_t from, size_t to) const {
        WordList words{L""};
        for (size_t i = from; i < to;) {
            // Characters that stand for themselves, none made optional, are joined to the
            // words once as a run rather than once each.
            const size_t runStart = i;
            while (i < to && IsPlainChar(tree_.Child(sequence, i)))
                ++i;
            auto item = i == runStart
                            ? Item(tree_.Child(sequence, i++))
                            : WordList{std::wstring(TextOf(tree_, sequence, runStart, i))};
            if (!item)
                return std::nullopt;
            if (words.size() == 1 && words.begin()->empty()) {
                words = std::move(*item);  // the first item: nothing to join it to
                continue;
            }
            WordList joined;
            for (const auto& head : words) {
                for (const auto& tail : *item)
                    joined.insert(head + tail);
            }
            if (joined.size() > kMaxWords)
                return std::nullopt;
            words = std::move(joined);
        }
        return words;
    }

  private:
    // A word character or a joiner, written as itself.
    bool IsPlainChar(const PatternNode& item) const {
        const auto c = static_cast<wchar_t>(item.value);
        return item.kind == PatternNodeKind::kUnit && item.end - item.begin == 1 &&
               (IsAsciiWordChar(c) || IsJoiner(c));
    }

    // An item, perhaps under a greedy ?, which makes it optional.
    std::optional<WordList> Item(const PatternNode& item) const {
        if (item.kind != PatternNodeKind::kRepeat)
            return Atom(item);
        if (item.least != 0 || item.most != 1 || item.lazy || item.possessive)
            return std::nullopt;
        auto atom = Atom(tree_.Child(item, 0));
        if (atom)
            atom->insert(L"");
        return atom;
    }

    std::optional<WordList> Atom(const PatternNode& atom) const {
        switch (atom.kind) {
            case PatternNodeKind::kGroup:
                if (atom.group != GroupKind::kCapture && atom.group != GroupKind::kNonCapture)
                    return std::nullopt;
                return Alternation(tree_.Child(atom, 0));
            case PatternNodeKind::kClass:
                return ClassChars(atom);
            case PatternNodeKind::kUnit:
                if (!IsPlainChar(atom))
                    return std::nullopt;
                return WordList{std::wstring(1, static_cast<wchar_t>(atom.value))};
            default:
                return std::nullopt;
        }
    }

    // The characters of a class of word characters and ranges of them, such as [1-5x].
    std::optional<WordList> ClassChars(const PatternNode& bracketClass) const {
        WordList chars;
        if (bracketClass.negated)
            return std::nullopt;
        for (const PatternNode& member : tree_.ChildrenOf(bracketClass)) {
            const bool range = member.kind == PatternNodeKind::kRange;
            const PatternNode& low = range ? tree_.Child(member, 0) : member;
            const PatternNode& high = range ? tree_.Child(member, 1) : member;
            const auto first = static_cast<wchar_t>(low.value);
            const auto last = static_cast<wchar_t>(high.value);
            if (!IsPlainUnit(tree_, low) || !IsPlainUnit(tree_, high) || !IsAsciiWordChar(first) ||
                (range && !SameKind(first, last)))
                return std::nullopt;
            for (wchar_t c = first; c <= last; ++c)
                chars.insert(std::wstring(1, c));
        }
        if (chars.empty())
            return std::nullopt;
        return chars;
    }

    // Whether a range from first to last holds only word characters.
    static bool SameKind(wchar_t first, wchar_t last) {
        const auto kind = [](wchar_t c) {
            return c >= L'a' && c <= L'z'   ? 1
                   : c >= L'A' && c <= L'Z' ? 2
                   : c >= L'0' && c <= L'9' ? 3
                                            : 0;
        };
        return kind(first) != 0 && kind(first) == kind(last) && first <= last;
    }

    bool IsJoiner(wchar_t c) const {
        return joiners_.find(c) != std::wstring_view::npos &&
               kOperators.find(c) == std::wstring_view::npos;
    }

    const PatternTree& tree_;
    std::wstring_view joiners_;
};

// A closing (?![...]) of plain characters, and whether it also refuses word characters (\w).
struct Closing {
    bool present = false;
    std::wstring refused;
    bool refusesWordChars = false;
};

// The closing that the item is, if it is a negative look-ahead at one class; nullopt when that
// class holds anything but plain characters and a leading or trailing \w.
std::optional<Closing> ClosingOf(const PatternTree& tree, const PatternNode& item) {
    if (item.kind != PatternNodeKind::kGroup || item.group != GroupKind::kNegativeLookAhead)
        return Closing{};
    const PatternNode& body = tree.Child(item, 0);
    if (body.childCount != 1 || tree.Child(body, 0).childCount != 1 ||
        tree.Child(tree.Child(body, 0), 0).kind != PatternNodeKind::kClass)
        return Closing{};
    const PatternNode& refused = tree.Child(tree.Child(body, 0), 0);
    ItemList members;
    for (const PatternNode& member : tree.ChildrenOf(refused))
        members.push_back(&member);
    Closing closing{.present = true, .refused = {}, .refusesWordChars = false};
    const auto isWordClass = [](const PatternNode* member) {
        return member->kind == PatternNodeKind::kClassEscape && member->value == L'w';
    };
    if (!members.empty() && isWordClass(members.front())) {
        members.erase(members.begin());
        closing.refusesWordChars = true;
    } else if (!members.empty() && isWordClass(members.back())) {
        members.pop_back();
        closing.refusesWordChars = true;
    }
    // Plain characters; a minus sign only at either end, where it stands for itself.
    if (refused.negated || members.empty())
        return std::nullopt;
    for (const PatternNode* member : members) {
        if (!IsPlainUnit(tree, *member) || member->value == L'[' || member->value == L']')
            return std::nullopt;
        closing.refused += static_cast<wchar_t>(member->value);
    }
    if (closing.refused[0] == L'^')
        return std::nullopt;
    return closing;
}

// Whether every word begins and ends with a word character, as the joined form needs.
bool JoinersOnlyInside(const WordList& words) {
    return std::all_of(words.begin(), words.end(), [](const std::wstring& word) {
        return IsAsciiWordChar(word.front()) && IsAsciiWordChar(word.back());
    });
}

}  // namespace

std::optional<WordSet> BoundedWordSetOfPattern(const PatternTree& tree) {
    if (tree.Root().childCount != 1)
        return std::nullopt;
    const PatternNode& sequence = tree.Child(tree.Root(), 0);
    // The items between the opening \b and the closing ones, from and before to.
    size_t from = 1, to = sequence.childCount;
    if (to == 0 || !IsAssertion(tree.Child(sequence, 0), L'b'))
        return std::nullopt;
    const std::optional<Closing> closing = ClosingOf(tree, tree.Child(sequence, to - 1));
    if (!closing)
        return std::nullopt;
    to -= closing->present;
    // The joined form ends in its closing; the other in \b, before a closing if it has one.
    const bool joined = closing->refusesWordChars;
    if (joined) {
        // Joiners are ASCII characters that are not word characters, so that a \b holds between
        // a joiner and the word character next to it.
        if (std::any_of(closing->refused.begin(), closing->refused.end(),
                        [](wchar_t c) { return c < 0 || c >= 128 || IsAsciiWordChar(c); }))
            return std::nullopt;
    } else if (to <= from || !IsAssertion(tree.Child(sequence, to - 1), L'b')) {
        return std::nullopt;
    } else {
        --to;
    }
    // Between the boundaries, nothing is escaped.
    if (to > from && TextOf(tree, sequence, from, to).find(L'\\') != std::wstring_view::npos)
        return std::nullopt;
    const bool ignoreCase = to == from + 1 &&
                            tree.Child(sequence, from).kind == PatternNodeKind::kGroup &&
                            tree.Child(sequence, from).group == GroupKind::kCaseless;
    const std::wstring joiners = joined ? closing->refused : L"";
    const Expander words(tree, joiners);
    const std::optional<WordList> found =
        ignoreCase ? words.Alternation(tree.Child(tree.Child(sequence, from), 0))
                   : words.Sequence(sequence, from, to);
    if (!found || found->empty() || found->count(L"") || (joined && !JoinersOnlyInside(*found)))
        return std::nullopt;
    return WordSet{std::vector<std::wstring>(found->begin(), found->end()), ignoreCase,
                   joined ? L"" : closing->refused, joiners};
}

std::optional<WordSet> BoundedWordSetOfPattern(std::wstring_view pattern) {
    // Every such pattern opens with \b: the rest are not worth reading.
    if (!pattern.starts_with(L"\\b"))
        return std::nullopt;
    return BoundedWordSetOfPattern(PatternTree(pattern));
}

}  // namespace tintora
