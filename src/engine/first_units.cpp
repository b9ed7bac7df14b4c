#include "engine/first_units.h"

#include <algorithm>
#include <bitset>

#include "engine/pattern_items.h"

namespace tintora {
namespace {

using namespace pattern_items;

constexpr size_t kHigh = 255;  // the entry for this unit and every one above it
using UnitSet = std::bitset<kHigh + 1>;

UnitSet Unit(uint32_t unit) {
    return UnitSet().set(std::min<size_t>(unit, kHigh));
}

UnitSet Range(uint32_t low, uint32_t high) {
    UnitSet units;
    for (uint32_t unit = low; unit <= high && unit <= kHigh; ++unit)
        units.set(unit);
    return units;
}

// Everything but the given units; units above ASCII are always kept.
UnitSet AllBut(const UnitSet& units) {
    return ~units | Range(0x80, kHigh);
}

// \d, \w, \s and their opposites. Units above ASCII count for all of them: whether one of
// them is a word or space unit does not need deciding here.
UnitSet ClassEscape(wchar_t letter) {
    const UnitSet digits = Range('0', '9');
    const UnitSet word = digits | Range('a', 'z') | Range('A', 'Z') | Unit('_');
    const UnitSet space = Range('\t', '\r') | Unit(' ');
    switch (letter) {
        case L'd':
            return digits;
        case L'w':
            return word | Range(0x80, kHigh);
        case L's':
            return space | Range(0x80, kHigh);
        case L'D':
            return AllBut(digits);
        case L'W':
            return AllBut(word);
        default:  // S
            return AllBut(space);
    }
}

uint32_t ControlUnit(wchar_t letter) {
    switch (letter) {
        case L'n':
            return '\n';
        case L'r':
            return '\r';
        case L't':
            return '\t';
        case L'f':
            return '\f';
        case L'e':
            return 0x1B;
        default:  // a
            return 0x07;
    }
}

// Verbs, flag groups and look-arounds.
bool IsZeroWidthGroup(std::wstring_view group) {
    for (const std::wstring_view zeroWidth :
         {L"(*", L"(?i)", L"(?-i)", L"(?=", L"(?!", L"(?<=", L"(?<!"}) {
        if (group.starts_with(zeroWidth))
            return true;
    }
    return false;
}

struct Firsts {
    UnitSet units;
    bool mayBeEmpty = false;  // it can match without consuming a unit
};

const Firsts kZeroWidth{.units = {}, .mayBeEmpty = true};

// Reads the first units off a pattern that ExaminePattern found portable, so its syntax is
// well formed.
class FirstUnitsReader {
  public:
    explicit FirstUnitsReader(std::wstring_view pattern) : p_(pattern) {}

    Firsts Alternatives(size_t begin, size_t end) const {
        Firsts all;
        for (const auto& [branchBegin, branchEnd] : Branches(p_, begin, end)) {
            const Firsts branch = Sequence(branchBegin, branchEnd);
            all.units |= branch.units;
            all.mayBeEmpty = all.mayBeEmpty || branch.mayBeEmpty;
        }
        return all;
    }

    // Every unit that an item of [begin, end) may consume; look-arounds consume none.
    UnitSet Consumable(size_t begin, size_t end) const {
        UnitSet units;
        ForEachItem(p_, begin, end, [&](size_t item, size_t itemEnd, bool) {
            units |= ItemConsumable(item, itemEnd);
            return true;
        });
        return units;
    }

  private:
    UnitSet ItemConsumable(size_t item, size_t itemEnd) const {
        if (p_.substr(item, 2) == L"\\Q")  // quoted text: whatever it quotes
            return UnitSet().set();
        if (p_[item] != L'(')
            return Item(item, itemEnd).units;
        if (IsZeroWidthGroup(p_.substr(item, itemEnd - item)))
            return {};
        UnitSet units;
        for (const auto& [begin, end] : Branches(p_, GroupBodyStart(p_, item), itemEnd - 1))
            units |= Consumable(begin, end);
        return units;
    }

    // The items in turn, up to the first that always consumes.
    Firsts Sequence(size_t begin, size_t end) const {
        Firsts sequence = kZeroWidth;
        ForEachItem(p_, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
            const Firsts first = Item(item, itemEnd);
            sequence.units |= first.units;
            sequence.mayBeEmpty = optional || first.mayBeEmpty;
            return sequence.mayBeEmpty;
        });
        return sequence;
    }

    Firsts Item(size_t item, size_t itemEnd) const {
        switch (p_[item]) {
            case L'\\':
                return Escape(item);
            case L'(':
                return Group(item, itemEnd);
            case L'[':
                return {BracketClass(item + 1, itemEnd - 1), false};
            case L'^':
            case L'$':
                return kZeroWidth;
            case L'.':
                return {UnitSet().set(), false};
            default:
                return {Unit(static_cast<uint32_t>(p_[item])), false};
        }
    }

    Firsts Escape(size_t item) const {
        const wchar_t letter = p_[item + 1];
        if (IsIn(letter, L"bBAzZKG"))
            return kZeroWidth;
        if (IsDigit(letter))  // a back-reference, which may have caught nothing
            return {UnitSet().set(), true};
        if (IsIn(letter, kClassEscapes))
            return {ClassEscape(letter), false};
        if (letter == L'Q') {
            const size_t quoted = item + 2;
            return p_.substr(quoted, 2) == L"\\E" ? kZeroWidth
                                                  : Firsts{Unit(static_cast<uint32_t>(p_[quoted]))};
        }
        size_t at = item;
        return {Unit(ReadUnit(at)), false};
    }

    Firsts Group(size_t item, size_t itemEnd) const {
        if (IsZeroWidthGroup(p_.substr(item, itemEnd - item)))
            return kZeroWidth;
        return Alternatives(GroupBodyStart(p_, item), itemEnd - 1);
    }

    // The class between its brackets, [begin, end).
    UnitSet BracketClass(size_t begin, size_t end) const {
        const bool negated = p_[begin] == L'^';
        UnitSet units;
        for (size_t i = negated ? begin + 1 : begin; i < end;) {
            if (p_.substr(i, 2) == L"[:") {  // a POSIX class: any ASCII unit, for all it says
                units |= Range(0, kHigh);
                i = p_.find(L":]", i) + 2;
            } else if (p_[i] == L'\\' && IsIn(p_[i + 1], kClassEscapes)) {
                units |= ClassEscape(p_[i + 1]);
                i += 2;
            } else {
                const uint32_t low = ReadUnit(i);
                const bool range = p_[i] == L'-' && i + 1 < end;
                units |= range ? Range(low, ReadUnit(++i)) : Unit(low);
            }
        }
        return negated ? AllBut(units) : units;
    }

    // The unit at i, a literal or an escape of one, moving i past it.
    uint32_t ReadUnit(size_t& i) const {
        if (p_[i] != L'\\')
            return static_cast<uint32_t>(p_[i++]);
        const wchar_t letter = p_[i + 1];
        if (letter == L'x') {
            const bool braced = p_[i + 2] == L'{';
            const size_t digits = i + (braced ? 3 : 2);
            const size_t digitsEnd = braced ? p_.find(L'}', digits) : digits + 2;
            uint32_t unit = 0;  // no more than kHigh, whatever the digits say
            for (size_t digit = digits; digit < digitsEnd; ++digit) {
                const wchar_t c = p_[digit];
                const uint32_t value = IsDigit(c) ? c - L'0' : (c | 0x20) - L'a' + 10;
                unit = std::min<uint32_t>(unit * 16 + value, kHigh);
            }
            i = braced ? digitsEnd + 1 : digitsEnd;
            return unit;
        }
        i += 2;
        return IsIn(letter, kCharacterEscapes) ? ControlUnit(letter)
                                               : static_cast<uint32_t>(letter);
    }

    std::wstring_view p_;
};

// Adds the other case of each ASCII letter. Beyond ASCII the libraries fold case by rules of
// their own (U+017F is an s to one of them), so a caseless pattern that names such a unit
// could begin anywhere.
UnitSet WithOtherCase(UnitSet units) {
    if ((units & Range(0x80, kHigh)).any())
        return UnitSet().set();
    for (uint32_t letter = 'a'; letter <= 'z'; ++letter) {
        const uint32_t upper = letter - 'a' + 'A';
        if (units[letter] || units[upper])
            units.set(letter).set(upper);
    }
    return units;
}

// The units as a table, with the other case of each where the pattern ignores case. Some units
// above ASCII have an ASCII letter for their other case (U+212A, the Kelvin sign, is a k).
FirstUnits TableOf(std::wstring_view pattern, const UnitSet& units) {
    const bool caseless = pattern.find(L"(?i") != std::wstring_view::npos;
    const UnitSet cased = caseless ? WithOtherCase(units).set(kHigh) : units;
    FirstUnits table{};
    for (size_t unit = 0; unit <= kHigh; ++unit)
        table[unit] = cased[unit];
    return table;
}

}  // namespace

std::optional<FirstUnits> FirstUnitsOf(std::wstring_view pattern) {
    const Firsts firsts = FirstUnitsReader(pattern).Alternatives(0, pattern.size());
    if (firsts.mayBeEmpty)
        return std::nullopt;
    return TableOf(pattern, firsts.units);
}

std::optional<FirstUnits> LineLocalMatchUnits(
    std::wstring_view pattern, const std::vector<std::pair<size_t, size_t>>& skipVerbs) {
    if (skipVerbs.empty())
        return std::nullopt;
    const FirstUnitsReader reader(pattern);
    Firsts matches{.units = {}, .mayBeEmpty = false};
    for (const auto& branch : Branches(pattern, 0, pattern.size())) {
        const auto verb = std::find_if(skipVerbs.begin(), skipVerbs.end(), [&](const auto& v) {
            return v.first >= branch.first && v.first < branch.second;
        });
        if (verb == skipVerbs.end()) {
            const Firsts firsts = reader.Alternatives(branch.first, branch.second);
            matches.units |= firsts.units;
            matches.mayBeEmpty = matches.mayBeEmpty || firsts.mayBeEmpty;
        } else if (reader.Consumable(branch.first, verb->first)[static_cast<size_t>('\n')]) {
            return std::nullopt;
        }
    }
    if (matches.mayBeEmpty)
        return std::nullopt;
    return TableOf(pattern, matches.units);
}

namespace {

bool BranchesBeginAtLineStarts(std::wstring_view p, size_t begin, size_t end);

// Whether the branch [begin, end) opens with a ^ that no repeat makes optional, or with a group
// (no look-around) whose branches all do.
bool BranchBeginsAtLineStart(std::wstring_view p, size_t begin, size_t end) {
    bool atLineStart = false;
    ForEachItem(p, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
        const std::wstring_view text = p.substr(item, itemEnd - item);
        if (text == L"(?i)" || text == L"(?-i)")
            return true;
        const bool group = text.starts_with(L'(') && !IsZeroWidthGroup(text);
        atLineStart =
            !optional && (text == L"^" || (group && BranchesBeginAtLineStarts(
                                                        p, GroupBodyStart(p, item), itemEnd - 1)));
        return false;
    });
    return atLineStart;
}

bool BranchesBeginAtLineStarts(std::wstring_view p, size_t begin, size_t end) {
    const auto branches = Branches(p, begin, end);
    return std::all_of(branches.begin(), branches.end(), [&](const auto& branch) {
        return BranchBeginsAtLineStart(p, branch.first, branch.second);
    });
}

}  // namespace

bool BeginsAtLineStarts(std::wstring_view pattern) {
    return BranchesBeginAtLineStarts(pattern, 0, pattern.size());
}

std::vector<size_t> LineStartsOf(std::wstring_view text) {
    std::vector<size_t> starts{0};
    for (size_t at = 0; (at = text.find(L'\n', at)) != std::wstring_view::npos;)
        starts.push_back(++at);
    return starts;
}

size_t CountFirstUnits(const FirstUnits& units) {
    return static_cast<size_t>(std::count(units.begin(), units.end() - 1, 1));
}

FirstUnitFinder::FirstUnitFinder(const FirstUnits& units, std::wstring_view text)
    : units_(units), text_(text) {
    if (units.back() || CountFirstUnits(units) > UnitScan::kMostUnits)
        return;
    for (size_t unit = 0; unit < kHigh; ++unit) {
        if (units[unit])
            listed_ += static_cast<wchar_t>(unit);
    }
    nextPlaces_.assign(listed_.size(), 0);
    for (size_t i = 0; i < listed_.size(); ++i)
        nextPlaces_[i] = Find(listed_[i], 0);
}

size_t FirstUnitFinder::Next(size_t at) {
    // Finds that pass over fewer units than this on average cost more than a UnitScan.
    constexpr size_t kUnitsBeforeJudging = 1 << 14;
    constexpr size_t kLeastUnitsPerFind = 64;
    if (dense_)
        return dense_->Next(at);
    if (listed_.empty())
        return LookUp(at);
    if (at >= kUnitsBeforeJudging && finds_ * kLeastUnitsPerFind > at)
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
