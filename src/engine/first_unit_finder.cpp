// Finding the places in a text where a first unit of a pattern stands.
#include <algorithm>

#include "engine/first_units.h"

namespace tintora {

std::vector<size_t> LineStartsOf(std::wstring_view text) {
    // Lines are short: a wmemchr for each costs more to start than the units it passes over.
    // Lines of fewer than 16 units are rare enough that the list seldom grows; what it does
    // not fill is only address space.
    std::vector<size_t> starts;
    starts.reserve(text.size() / 16 + 1);
    starts.push_back(0);
    UnitScan lineFeeds(text, L"\n");
    for (size_t at = 0; (at = lineFeeds.Next(at)) < text.size();)
        starts.push_back(++at);
    return starts;
}

size_t CountFirstUnits(const FirstUnits& units) {
    return static_cast<size_t>(std::count(units.begin(), units.end() - 1, 1));
}

FirstUnitFinder::FirstUnitFinder(const FirstUnits& units, std::wstring_view text,
                                 const SearchTuning& tuning)
    : units_(units), text_(text), tuning_(tuning) {
    if (units.back() || CountFirstUnits(units) > UnitScan::kMostUnits)
        return;
    for (size_t unit = 0; unit + 1 < units.size(); ++unit) {
        if (units[unit])
            listed_ += static_cast<wchar_t>(unit);
    }
    nextPlaces_.assign(listed_.size(), 0);
    for (size_t i = 0; i < listed_.size(); ++i)
        nextPlaces_[i] = Find(listed_[i], 0);
}

size_t FirstUnitFinder::Next(size_t at) {
    // Finds that pass over few units on average cost more than a UnitScan.
    if (dense_)
        return dense_->Next(at);
    if (listed_.empty())
        return LookUp(at);
    if (at >= tuning_.unitsBeforeJudgingFinds && finds_ * tuning_.leastUnitsPerFind > at)
        return dense_.emplace(text_, listed_).Next(at);
    size_t next = text_.size();
    for (size_t i = 0; i < listed_.size(); ++i) {
        if (nextPlaces_[i] < at)
            nextPlaces_[i] = Find(listed_[i], at);
        next = std::min(next, nextPlaces_[i]);
    }
    return next;
}

size_t FirstUnitFinder::Find(wchar_t unit, size_t at) {
    ++finds_;
    return std::min(text_.find(unit, at), text_.size());
}

size_t FirstUnitFinder::LookUp(size_t at) const {
    // As numbers, so that four of them are joined without branches.
    const auto first = [&](size_t i) -> int { return HoldsUnit(units_, text_[i]); };
    const size_t end = text_.size();
    // Four units at a time: most of a text holds none.
    for (; at + 4 <= end; at += 4) {
        if (first(at) | first(at + 1) | first(at + 2) | first(at + 3))
            break;
    }
    while (at < end && !first(at))
        ++at;
    return at;
}

}  // namespace tintora
