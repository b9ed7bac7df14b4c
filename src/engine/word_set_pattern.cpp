// A small parser that expands a finite alternation of words.
#include "engine/word_set_pattern.h"

#include <algorithm>
#include <set>

namespace tintora {
namespace {

constexpr size_t kMaxWords = 4096;
constexpr std::wstring_view kBoundary = L"\\b";

bool IsAsciiWordChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
}

using WordList = std::set<std::wstring>;

// Recursive descent over alternation := sequence ("|" sequence)*, sequence := item*,
// item := (word char | group) "?"?; any other syntax fails the parse.
class Expander {
  public:
    explicit Expander(std::wstring_view text) : text_(text) {}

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
            words->insert(more->begin(), more->end());
            if (words->size() > kMaxWords)
                return std::nullopt;
        }
        return words;
    }

    std::optional<WordList> Sequence() {
        WordList words{L""};
        while (at_ < text_.size() && text_[at_] != L'|' && text_[at_] != L')') {
            auto item = Item();
            if (!item)
                return std::nullopt;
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

    std::optional<WordList> Item() {
        std::optional<WordList> atom;
        if (Accept(L"(?:") || Accept(L"(")) {
            atom = Alternation();
            if (!atom || !Accept(L")"))
                return std::nullopt;
        } else if (IsAsciiWordChar(text_[at_])) {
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

    bool Accept(std::wstring_view token) {
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    std::wstring_view text_;
    size_t at_ = 0;
};

// Takes a closing (?![...]) of plain characters off the pattern and returns its characters;
// "" when there is none, nullopt when it holds anything else.
std::optional<std::wstring> TakeRefusedFollowers(std::wstring_view& pattern) {
    constexpr std::wstring_view kOpening = L"(?![";
    const size_t opening = pattern.rfind(kOpening);
    if (!pattern.ends_with(L"])") || opening == std::wstring_view::npos)
        return L"";
    const std::wstring_view chars =
        pattern.substr(opening + kOpening.size(), pattern.size() - opening - kOpening.size() - 2);
    // A minus sign only at either end, where it stands for itself.
    const bool plain = !chars.empty() && chars[0] != L'^' &&
                       chars.find_first_of(L"\\[]") == std::wstring_view::npos &&
                       chars.substr(1, chars.size() < 2 ? 0 : chars.size() - 2).find(L'-') ==
                           std::wstring_view::npos;
    if (!plain)
        return std::nullopt;
    pattern = pattern.substr(0, opening);
    return std::wstring(chars);
}

}  // namespace

std::optional<WordSet> BoundedWordSetOfPattern(std::wstring_view pattern) {
    const std::optional<std::wstring> refused = TakeRefusedFollowers(pattern);
    if (!refused)
        return std::nullopt;
    if (pattern.size() < 2 * kBoundary.size() || !pattern.starts_with(kBoundary) ||
        !pattern.ends_with(kBoundary))
        return std::nullopt;
    std::wstring_view inner =
        pattern.substr(kBoundary.size(), pattern.size() - 2 * kBoundary.size());
    // The inner part holds no backslash at all, so the final \b is not an escaped backslash.
    if (inner.find(L'\\') != std::wstring_view::npos)
        return std::nullopt;
    constexpr std::wstring_view kIgnoreCase = L"(?i:";
    const bool ignoreCase = inner.starts_with(kIgnoreCase) && inner.ends_with(L")");
    if (ignoreCase)
        inner = inner.substr(kIgnoreCase.size(), inner.size() - kIgnoreCase.size() - 1);
    const std::optional<WordList> words = Expander(inner).Whole();
    if (!words || words->empty() || words->count(L""))
        return std::nullopt;
    return WordSet{std::vector<std::wstring>(words->begin(), words->end()), ignoreCase, *refused};
}

}  // namespace tintora
