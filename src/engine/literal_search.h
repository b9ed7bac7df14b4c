// Finding many literal rules in one pass, for the rules whose pattern is plain text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/char_set.h"
#include "engine/pattern_tree.h"
#include "engine/search_tuning.h"

namespace tintora {

// The text a pattern matches when it is plain text: characters without meaning in the pattern
// syntax, and backslash escapes of \ ( ) * [ ] { }. nullopt for anything else (and for "").
std::optional<std::wstring> LiteralOfPattern(const PatternTree& tree);
std::optional<std::wstring> LiteralOfPattern(std::wstring_view pattern);

// Finds many literals in one pass. A literal without delimiters can only be accepted as a
// whole token between delimiters, so those are looked up token by token: among the literals
// themselves until the texts searched make it worth building a trie, then in the trie. The
// others go through an Aho-Corasick automaton.
class LiteralMatcher {
  public:
    // Compares characters after fold (for instance a case folding; none when empty), the
    // literals' and the text's alike. Tokens are looked up among the literals until the texts
    // searched add up to unitsWorthTrie units, then in the trie.
    explicit LiteralMatcher(std::function<wchar_t(wchar_t)> fold = {},
                            size_t unitsWorthTrie = kDefaultTuning.unitsWorthTrie)
        : fold_(std::move(fold)), unitsWorthTrie_(unitsWorthTrie) {}

    // Adds a non-empty literal; the same text always gets the same id.
    size_t Add(const std::wstring& literal);
    size_t Length(size_t id) const { return literals_[id].size(); }

    // An occurrence of a literal: where it starts, and which literal it is.
    struct Hit {
        uint32_t position;
        uint32_t id;
    };

    // The occurrences of every literal that a search for it alone would find (left to right,
    // each search resuming behind the previous occurrence), keeping those that have a delimiter
    // or the text's end on both sides; ordered by position.
    std::vector<Hit> FindDelimited(std::wstring_view text,
                                   const std::function<bool(wchar_t)>& isDelimiter) const;

    // For literals that may hold joiners (delimiters that can also stand inside a literal, which
    // never begins or ends with one): the occurrences that end a run of non-delimiters and
    // joiners and begin at its start or right after a joiner in it, all of them in each run;
    // ordered by position. The joiners are a CharSet's: ASCII, or at most four others.
    std::vector<Hit> FindRunEnds(std::wstring_view text,
                                 const std::function<bool(wchar_t)>& isDelimiter,
                                 std::wstring_view joiners) const;

    struct Automaton;

  private:
    // Counts units as searched, and tells whether the texts searched so far are worth a trie.
    bool WorthTrie(size_t units) const;
    Automaton Build(const std::vector<size_t>& ids, bool anywhere) const;
    // The automaton of Build, built once per set of literals and kind however many texts are
    // searched, from any thread.
    std::shared_ptr<const Automaton> Built(const std::vector<size_t>& ids, bool anywhere) const;
    template <typename IsDelimiter, typename Fold>
    void FindTokens(std::wstring_view text, const std::vector<size_t>& ids, bool withTrie,
                    const IsDelimiter& delimiter, const Fold& folded,
                    std::vector<Hit>& found) const;
    template <typename Fold>
    void AddSpelledOut(std::wstring_view text, size_t from, const Automaton* trie,
                       const Fold& folded, std::vector<Hit>& found) const;
    // The units the literals ids begin with, when they are few and compared without folding.
    std::optional<std::wstring> FewFirstUnits(const std::vector<size_t>& ids) const;
    template <typename IsDelimiter, typename Fold>
    void FindTokensFrom(std::wstring_view text, std::wstring_view firsts, const Automaton* trie,
                        const IsDelimiter& delimiter, const Fold& folded,
                        std::vector<Hit>& found) const;
    template <typename Search>
    std::vector<Hit> WithLookUps(const std::function<bool(wchar_t)>& isDelimiter,
                                 const Search& search) const;
    template <typename IsDelimiter, typename Fold>
    void FindAnywhere(std::wstring_view text, const Automaton& a, const IsDelimiter& delimiter,
                      const Fold& folded, std::vector<Hit>& found) const;

    std::function<wchar_t(wchar_t)> fold_;
    size_t unitsWorthTrie_;
    std::vector<std::wstring> literals_;
    std::map<std::wstring, size_t> ids_;
    struct BuiltAutomata;
    std::shared_ptr<BuiltAutomata> built_;  // renewed by each Add of a new literal
};

}  // namespace tintora
