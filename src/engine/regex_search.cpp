// Boost.Regex adapter; no other file includes Boost.
#include "engine/regex_search.h"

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

}  // namespace tintora
