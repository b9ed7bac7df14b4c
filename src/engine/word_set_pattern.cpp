// A small parser that expands a finite alternation of words.
#include "engine/word_set_pattern.h"

#include <algorithm>
#include <set>

namespace tintora {
namespace {

constexpr size_t kMaxWords = 4096;
constexpr std::wstring_view kBoundary = L"\\b";
constexpr std::wstring_view kWordClass = L"\\w";
// The characters with a meaning of their own in a pattern, which a joiner cannot be written as.
constexpr std::wstring_view kOperators = L".+*?|()[]{}^$\\";

bool IsAsciiWordChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
}

using WordList = std::set<std::wstring>;

// Recursive descent over alternation := sequence ("|" sequence)*, sequence := item*,
// item := (word char | group) "?"?; any other syntax fails the parse.
class Expander {
  public:
    // joiners: the non-word characters that may stand in a word as themselves.
    Expander(std::wstring_view text, std::wstring_view joiners) : text_(text), joiners_(joiners) {}

    std::optional<WordList> Whole() {
        auto words = Alternation();
        if (!words || at_ != text_.size())
            return std::nullopt;
        return words;
    }

  private:
    std::optional<WordList> Alternation() {
        auto words = Sequence();
        while (words && Accept(L"|")) {
            auto more = Sequence();
            if (!more)
                return std::nullopt;
            words->merge(*more);
            if (words->size() > kMaxWords)
                return std::nullopt;
        }
        return words;
    }

    std::optional<WordList> Sequence() {
        WordList words{L""};
        while (at_ < text_.size() && text_[at_] != L'|' && text_[at_] != L')') {
            auto item = PlainRun();
            if (!item)
                item = Item();
            if (!item)
                return std::nullopt;
            WordList joined;
            if (words.size() == 1 && words.begin()->empty()) {
                joined = std::move(*item);  // the first item: nothing to join it to
            } else {
                for (const auto& head : words) {
                    for (const auto& tail : *item)
                        joined.insert(head + tail);
                }
            }
            if (joined.size() > kMaxWords)
                return std::nullopt;
            words = std::move(joined);
        }
        return words;
    }

    // Characters that stand for themselves, none made optional or repeated, as one item: the
    // words are joined to the run once rather than once per character. nullopt when no such
    // character stands here.
    std::optional<WordList> PlainRun() {
        constexpr std::wstring_view kRepeats = L"?+*{";
        const size_t start = at_;
        while (
            at_ < text_.size() && (IsAsciiWordChar(text_[at_]) || IsJoiner(text_[at_])) &&
            (at_ + 1 == text_.size() || kRepeats.find(text_[at_ + 1]) == std::wstring_view::npos))
            ++at_;
        if (at_ == start)
            return std::nullopt;
        return WordList{std::wstring(text_.substr(start, at_ - start))};
    }

    std::optional<WordList> Item() {
        std::optional<WordList> atom;
        if (Accept(L"(?:") || Accept(L"(")) {
            atom = Alternation();
            if (!atom || !Accept(L")"))
                return std::nullopt;
        } else if (Accept(L"[")) {
            atom = ClassChars();
            if (!atom)
                return std::nullopt;
        } else if (IsAsciiWordChar(text_[at_]) || IsJoiner(text_[at_])) {
            atom = WordList{std::wstring(1, text_[at_++])};
        } else {
            return std::nullopt;
        }
        if (Accept(L"?")) {
            // A lazy "??" or a following quantifier is not plain optional text.
            if (at_ < text_.size() && (text_[at_] == L'?' || text_[at_] == L'+' ||
                                       text_[at_] == L'*' || text_[at_] == L'{')) {
                return std::nullopt;
            }
            atom->insert(L"");
        } else if (at_ < text_.size() &&
                   (text_[at_] == L'+' || text_[at_] == L'*' || text_[at_] == L'{')) {
            return std::nullopt;
        }
        return atom;
    }

    // The characters of a class of word characters and ranges of them, such as [1-5x], up to
    // its closing "]".
    std::optional<WordList> ClassChars() {
        WordList chars;
        while (at_ < text_.size() && IsAsciiWordChar(text_[at_])) {
            const wchar_t first = text_[at_++];
            wchar_t last = first;
            if (at_ + 1 < text_.size() && text_[at_] == L'-' && SameKind(first, text_[at_ + 1])) {
                last = text_[at_ + 1];
                at_ += 2;
            }
            for (wchar_t c = first; c <= last; ++c)
                chars.insert(std::wstring(1, c));
        }
        if (chars.empty() || !Accept(L"]"))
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

    bool Accept(std::wstring_view token) {
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    std::wstring_view text_;
    std::wstring_view joiners_;
    size_t at_ = 0;
};

// A closing (?![...]) of plain characters, and whether it also refuses word characters (\w).
struct Closing {
    std::wstring refused;
    bool refusesWordChars = false;
};

// Whether chars, the inside of a closing class, are plain characters: no escape and no class
// syntax, and a minus sign only at either end, where it stands for itself.
bool ArePlain(std::wstring_view chars) {
    return !chars.empty() && chars[0] != L'^' &&
           chars.find_first_of(L"\\[]") == std::wstring_view::npos &&
           chars.substr(1, chars.size() < 2 ? 0 : chars.size() - 2).find(L'-') ==
               std::wstring_view::npos;
}

// Takes a closing (?![...]) off the pattern; an empty Closing when there is none, nullopt when
// it holds anything but plain characters and a leading or trailing \w.
std::optional<Closing> TakeClosing(std::wstring_view& pattern) {
    constexpr std::wstring_view kOpening = L"(?![";
    const size_t opening = pattern.rfind(kOpening);
    if (!pattern.ends_with(L"])") || opening == std::wstring_view::npos)
        return Closing{};
    std::wstring_view chars =
        pattern.substr(opening + kOpening.size(), pattern.size() - opening - kOpening.size() - 2);
    Closing closing;
    if (chars.starts_with(kWordClass)) {
        chars.remove_prefix(kWordClass.size());
        closing.refusesWordChars = true;
    } else if (chars.ends_with(kWordClass)) {
        chars.remove_suffix(kWordClass.size());
        closing.refusesWordChars = true;
    }
    if (!ArePlain(chars))
        return std::nullopt;
    pattern = pattern.substr(0, opening);
    closing.refused = chars;
    return closing;
}

// Whether every word begins and ends with a word character, as the joined form needs.
bool JoinersOnlyInside(const WordList& words) {
    return std::all_of(words.begin(), words.end(), [](const std::wstring& word) {
        return IsAsciiWordChar(word.front()) && IsAsciiWordChar(word.back());
    });
}

}  // namespace

std::optional<WordSet> BoundedWordSetOfPattern(std::wstring_view pattern) {
    const std::optional<Closing> closing = TakeClosing(pattern);
    if (!closing || !pattern.starts_with(kBoundary))
        return std::nullopt;
    std::wstring_view inner = pattern.substr(kBoundary.size());
    // The joined form ends in its closing; the other in \b, before a closing if it has one.
    const bool joined = closing->refusesWordChars;
    if (joined) {
        // Joiners are ASCII characters that are not word characters, so that a \b holds between
        // a joiner and the word character next to it.
        if (std::any_of(closing->refused.begin(), closing->refused.end(),
                        [](wchar_t c) { return c < 0 || c >= 128 || IsAsciiWordChar(c); }))
            return std::nullopt;
    } else if (!inner.ends_with(kBoundary)) {
        return std::nullopt;
    } else {
        inner.remove_suffix(kBoundary.size());
    }
    // The inner part holds no backslash at all, so a final \b is not an escaped backslash.
    if (inner.find(L'\\') != std::wstring_view::npos)
        return std::nullopt;
    constexpr std::wstring_view kIgnoreCase = L"(?i:";
    const bool ignoreCase = inner.starts_with(kIgnoreCase) && inner.ends_with(L")");
    if (ignoreCase)
        inner = inner.substr(kIgnoreCase.size(), inner.size() - kIgnoreCase.size() - 1);
    const std::wstring joiners = joined ? closing->refused : L"";
    const std::optional<WordList> words = Expander(inner, joiners).Whole();
    if (!words || words->empty() || words->count(L"") || (joined && !JoinersOnlyInside(*words)))
        return std::nullopt;
    return WordSet{std::vector<std::wstring>(words->begin(), words->end()), ignoreCase,
                   joined ? L"" : closing->refused, joiners};
}

}  // namespace tintora
