// Boost.Regex adapter; no other file includes Boost.
#include "engine/regex_search.h"

#include <array>
#include <atomic>
#include <boost/regex.hpp>

namespace tintora {

SearchOutcome ForEachMatch(const std::wstring& pattern, const std::wstring& text,
                           const MatchVisitor& onMatch) {
    if (pattern.empty())
        return SearchOutcome::CompileFailed;
    boost::wregex expression;
    try {
        expression.assign(pattern, boost::regex_constants::normal);
    } catch (...) {
        return SearchOutcome::CompileFailed;
    }
    const auto visit = [&](const boost::match_results<std::wstring::const_iterator>& match) {
        onMatch(static_cast<size_t>(match.position(static_cast<std::size_t>(0))),
                static_cast<size_t>(match[0].length()));
        return true;
    };
    try {
        boost::regex_grep(visit, text.begin(), text.end(), expression, boost::match_default);
    } catch (...) {
        return SearchOutcome::SearchFailed;
    }
    return SearchOutcome::Done;
}

bool IsRegexWordChar(wchar_t c) {
    // The library's answer depends on its locale, so it is asked once per character and kept.
    enum : uint8_t { kUnknown, kWord, kNotWord };
    static std::array<std::atomic<uint8_t>, 0x10000> known{};
    const bool cacheable = c >= 0 && c < 0x10000;
    if (cacheable) {
        if (const uint8_t answer = known[static_cast<size_t>(c)].load(std::memory_order_relaxed);
            answer != kUnknown) {
            return answer == kWord;
        }
    }
    static const boost::wregex kWordChar(L"\\w");
    const bool word = boost::regex_match(std::wstring(1, c), kWordChar);
    if (cacheable)
        known[static_cast<size_t>(c)].store(word ? kWord : kNotWord, std::memory_order_relaxed);
    return word;
}

}  // namespace tintora
