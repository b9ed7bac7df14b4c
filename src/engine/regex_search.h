// The one door to the regular-expression library: compile a pattern and visit its matches.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/portable_pattern.h"
#include "engine/search_tuning.h"

namespace tintora {

enum class SearchOutcome { Done, CompileFailed, SearchFailed };

// Called once per match with its offset and length in units of the searched text.
using MatchVisitor = std::function<void(size_t position, size_t length)>;

// A text to search, with what the choice of matcher needs to know about it, found once however
// many rules search it, from any thread.
class SearchText {
  public:
    explicit SearchText(const std::wstring& text) : text_(text) {}
    SearchText(const SearchText&) = delete;
    SearchText& operator=(const SearchText&) = delete;

    const std::wstring& text() const { return text_; }
    // How the text ends its lines, as ReadLineEnds (portable_pattern.h) tells.
    TextLineEnds LineEnds() const;
    // Where its lines begin, as LineStartsOf (first_units.h) finds them.
    const std::vector<size_t>& LineStarts() const;

  private:
    const std::wstring& text_;
    mutable std::once_flag examined_;
    mutable TextLineEnds lineEnds_ = TextLineEnds::kLineFeeds;
    mutable std::once_flag lineStartsFound_;
    mutable std::vector<size_t> lineStarts_;
};

// A pattern (Perl syntax, case-sensitive; an empty pattern does not compile) compiled when a
// search first needs it, then searched any number of times from any thread: the reference
// library's form on the first search, the compiled matcher's forms once the texts searched
// make a large one.
class CompiledPattern {
  public:
    explicit CompiledPattern(std::wstring pattern, const SearchTuning& tuning = kDefaultTuning);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    const std::wstring& text() const { return text_; }

  private:
    friend SearchOutcome ForEachMatch(const CompiledPattern& pattern, const SearchText& text,
                                      const MatchVisitor& onMatch);
    struct Forms;
    const std::wstring text_;
    const std::unique_ptr<Forms> forms_;
};

// Visits every non-overlapping match of pattern in text from left to right, as
// boost::regex_grep with match_default finds them. Every library exception becomes an
// outcome, and so does a search that runs far beyond its time budget; matches visited before a
// search failure stay visited.
//
// Large texts, and all texts once a pattern has searched a large amount, are searched with the
// pattern compiled to machine code when it reads the same to that matcher (see
// portable_pattern.h); the matches are the same, only found sooner.
SearchOutcome ForEachMatch(const CompiledPattern& pattern, const SearchText& text,
                           const MatchVisitor& onMatch);
// The same for a pattern compiled for this one search.
inline SearchOutcome ForEachMatch(const std::wstring& pattern, const std::wstring& text,
                                  const MatchVisitor& onMatch) {
    return ForEachMatch(CompiledPattern(pattern), SearchText(text), onMatch);
}
// The same matches found by Boost.Regex alone, without a time budget: the reference that the
// compiled matcher is tested against.
SearchOutcome ForEachReferenceMatch(const std::wstring& pattern, const std::wstring& text,
                                    const MatchVisitor& onMatch);

// Why a pattern does not compile: the library's own message and the position it names.
struct PatternError {
    std::string message;
    size_t position = 0;
};
// nullopt when the pattern compiles as ForEachMatch compiles it.
std::optional<PatternError> FindPatternError(const std::wstring& pattern);

// Whether the pattern syntax counts c as a word character (\w), as the library decides it.
bool IsRegexWordChar(wchar_t c);
// The character that c is compared as when the pattern ignores case, as the library decides it.
wchar_t RegexFoldCase(wchar_t c);

}  // namespace tintora
