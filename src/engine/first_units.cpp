#include "engine/first_units.h"

#include <algorithm>
#include <bitset>
#include <type_traits>

#include "engine/pattern_items.h"

namespace tintora {
namespace {

using namespace pattern_items;

constexpr size_t kHigh = 255;  // the entry for this unit and every one above it
using UnitSet = std::bitset<kHigh + 1>;
static_assert(std::is_same_v<UnitSet, SecondUnits::value_type>);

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

UnitSet Letters() {
    return Range('a', 'z') | Range('A', 'Z');
}

// \d, \w, \s and their opposites. Units above ASCII count for all of them: whether one of
// them is a word or space unit does not need deciding here.
UnitSet ClassEscape(wchar_t letter) {
    const UnitSet digits = Range('0', '9');
    const UnitSet word = digits | Letters() | Unit('_');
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

// What a match of a part of a pattern begins with.
struct Firsts {
    UnitSet units;            // its first unit, when it consumes one
    bool mayBeEmpty = false;  // it can match without consuming a unit
    UnitSet single;           // its unit, when it consumes only one
    // Its first two units, when it consumes more: one of a first set, then one of the second.
    std::vector<std::pair<UnitSet, UnitSet>> pairs;
};

const Firsts kZeroWidth{.units = {}, .mayBeEmpty = true, .single = {}, .pairs = {}};

// A part that consumes one of units, and nothing more.
Firsts OneOf(const UnitSet& units) {
    return {.units = units, .mayBeEmpty = false, .single = units, .pairs = {}};
}

// A part that begins with one of units and says nothing of what follows.
Firsts AnythingAfter(const UnitSet& units, bool mayBeEmpty) {
    return {.units = units,
            .mayBeEmpty = mayBeEmpty,
            .single = units,
            .pairs = {{units, UnitSet().set()}}};
}

// A part followed by the next one of its sequence.
Firsts Then(const Firsts& before, const Firsts& next) {
    Firsts both{.units = before.units,
                .mayBeEmpty = before.mayBeEmpty && next.mayBeEmpty,
                .single = next.mayBeEmpty ? before.single : UnitSet(),
                .pairs = before.pairs};
    if (before.mayBeEmpty) {
        both.units |= next.units;
        both.single |= next.single;
        both.pairs.insert(both.pairs.end(), next.pairs.begin(), next.pairs.end());
    }
    if (before.single.any() && next.units.any())
        both.pairs.emplace_back(before.single, next.units);
    return both;
}

// A part under a repeat: optional, the repeat allows none; repeated, it allows more than one.
Firsts Repeat(Firsts part, bool optional, bool repeated) {
    part.mayBeEmpty = part.mayBeEmpty || optional;
    if (repeated && part.single.any() && part.units.any())
        part.pairs.emplace_back(part.single, part.units);
    return part;
}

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
            all.single |= branch.single;
            all.pairs.insert(all.pairs.end(), branch.pairs.begin(), branch.pairs.end());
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

    // What the item [item, itemEnd) begins with, its repeat aside.
    Firsts Item(size_t item, size_t itemEnd) const {
        switch (p_[item]) {
            case L'\\':
                return Escape(item);
            case L'(':
                return Group(item, itemEnd);
            case L'[':
                return OneOf(BracketClass(item + 1, itemEnd - 1));
            case L'^':
            case L'$':
                return kZeroWidth;
            case L'.':
                return OneOf(UnitSet().set());
            default:
                return OneOf(Unit(static_cast<uint32_t>(p_[item])));
        }
    }

  private:
    UnitSet ItemConsumable(size_t item, size_t itemEnd) const {
        if (p_.substr(item, 2) == L"\\Q")  // quoted text: whatever it quotes
            return UnitSet().set();
        if (p_[item] != L'(')
            return Item(item, itemEnd).units;
        if (IsZeroWidth(OpeningAt(p_, item).kind))
            return {};
        UnitSet units;
        for (const auto& [begin, end] : Branches(p_, GroupBodyStart(p_, item), itemEnd - 1))
            units |= Consumable(begin, end);
        return units;
    }

    // The items in turn, up to the first after which a match has consumed two units.
    Firsts Sequence(size_t begin, size_t end) const {
        Firsts sequence = kZeroWidth;
        ForEachItem(p_, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
            const bool repeated = itemEnd < end && IsIn(p_[itemEnd], L"*+{");
            sequence = Then(sequence, Repeat(Item(item, itemEnd), optional, repeated));
            return sequence.mayBeEmpty || sequence.single.any();
        });
        return sequence;
    }

    Firsts Escape(size_t item) const {
        const wchar_t letter = p_[item + 1];
        if (IsIn(letter, L"bBAzZKG"))
            return kZeroWidth;
        if (IsDigit(letter))
            return BackReference(item);
        if (IsIn(letter, kClassEscapes))
            return OneOf(ClassEscape(letter));
        if (letter == L'Q') {
            const size_t quoted = item + 2;
            return p_.substr(quoted, 2) == L"\\E"
                       ? kZeroWidth
                       : AnythingAfter(Unit(static_cast<uint32_t>(p_[quoted])), false);
        }
        size_t at = item;
        return OneOf(Unit(ReadUnit(at)));
    }

    // A reference to a group that always consumes exactly one unit consumes one of the same,
    // as a reference to a group that took no part fails; any other may consume anything, or
    // nothing when its group caught nothing.
    Firsts BackReference(size_t item) const {
        const size_t digit = item + 1;
        const bool oneDigit = digit + 1 >= p_.size() || !IsDigit(p_[digit + 1]);
        const size_t group = oneDigit ? CapturingGroup(static_cast<size_t>(p_[digit] - L'0'))
                                      : std::wstring_view::npos;
        if (group != std::wstring_view::npos) {
            const size_t groupEnd = ItemEnd(p_, group);
            const Firsts caught = Alternatives(group + 1, groupEnd - 1);
            if (!caught.mayBeEmpty && caught.pairs.empty())
                return OneOf(caught.single);
        }
        return AnythingAfter(UnitSet().set(), true);
    }

    // Where the number-th capturing group opens; npos when there is none.
    size_t CapturingGroup(size_t number) const {
        size_t count = 0;
        for (size_t i = 0; i < p_.size();) {
            if (p_[i] == L'\\' || p_[i] == L'[') {
                i = ItemEnd(p_, i);
                continue;
            }
            const bool capturing = p_[i] == L'(' && OpeningAt(p_, i).kind == GroupKind::kCapture;
            if (capturing && ++count == number)
                return i;
            ++i;
        }
        return std::wstring_view::npos;
    }

    Firsts Group(size_t item, size_t itemEnd) const {
        if (IsZeroWidth(OpeningAt(p_, item).kind))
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

bool IgnoresCase(std::wstring_view pattern) {
    return pattern.find(L"(?i") != std::wstring_view::npos;
}

// The units with the other case of each, where the pattern ignores case. Some units above ASCII
// have an ASCII letter for their other case (U+212A, the Kelvin sign, is a k).
UnitSet Cased(bool caseless, const UnitSet& units) {
    return caseless ? WithOtherCase(units).set(kHigh) : units;
}

FirstUnits TableOf(const UnitSet& units) {
    FirstUnits table{};
    for (size_t unit = 0; unit <= kHigh; ++unit)
        table[unit] = units[unit];
    return table;
}

// The units as a table, cased as the pattern reads them.
FirstUnits TableOf(std::wstring_view pattern, const UnitSet& units) {
    return TableOf(Cased(IgnoresCase(pattern), units));
}

}  // namespace

std::optional<FirstUnits> FirstUnitsOf(std::wstring_view pattern) {
    const Firsts firsts = FirstUnitsReader(pattern).Alternatives(0, pattern.size());
    if (firsts.mayBeEmpty)
        return std::nullopt;
    return TableOf(pattern, firsts.units);
}

std::optional<SecondUnits> SecondUnitsOf(std::wstring_view pattern) {
    Firsts firsts = FirstUnitsReader(pattern).Alternatives(0, pattern.size());
    if (firsts.mayBeEmpty)
        return std::nullopt;
    // A match of one unit may be followed by anything.
    firsts.pairs.emplace_back(firsts.single, UnitSet().set());
    SecondUnits after;
    const bool caseless = IgnoresCase(pattern);
    for (const auto& [first, second] : firsts.pairs) {
        const UnitSet cased = Cased(caseless, second);
        const UnitSet casedFirst = Cased(caseless, first);
        for (size_t unit = 0; unit <= kHigh; ++unit) {
            if (casedFirst[unit])
                after[unit] |= cased;
        }
    }
    if (std::all_of(after.begin(), after.end(),
                    [](const UnitSet& units) { return units.none() || units.all(); }))
        return std::nullopt;  // it tells nothing that the first units do not
    return after;
}

std::optional<FirstUnits> LineLocalMatchUnits(
    std::wstring_view pattern, const std::vector<std::pair<size_t, size_t>>& skipVerbs) {
    if (skipVerbs.empty())
        return std::nullopt;
    const FirstUnitsReader reader(pattern);
    Firsts matches{.units = {}, .mayBeEmpty = false, .single = {}, .pairs = {}};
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

std::optional<LeadingRun> LeadingRunOf(std::wstring_view pattern) {
    if (!pattern.starts_with(L'^') || Branches(pattern, 0, pattern.size()).size() != 1)
        return std::nullopt;
    const FirstUnitsReader reader(pattern);
    std::optional<Firsts> run;
    size_t restBegin = pattern.size();
    ForEachItem(pattern, 1, pattern.size(), [&](size_t item, size_t itemEnd, bool optional) {
        if (run) {
            restBegin = item;
            return false;
        }
        if (optional)
            run = reader.Item(item, itemEnd);
        return optional;
    });
    // The run's units are taken one at a time, ASCII and no line end, and have no other case
    // (some units beyond ASCII are an ASCII letter's).
    const UnitSet outside = Range(0x80, kHigh) | Unit('\n');
    const bool caseless = IgnoresCase(pattern);
    if (!run || run->mayBeEmpty || !run->pairs.empty() || run->single != run->units ||
        (run->units & outside).any() || (caseless && (run->units & Letters()).any()))
        return std::nullopt;
    const Firsts rest = reader.Alternatives(restBegin, pattern.size());
    const UnitSet restUnits = Cased(caseless, rest.units);
    if (rest.mayBeEmpty || (restUnits & run->units).any())
        return std::nullopt;
    return LeadingRun{.run = TableOf(run->units), .rest = TableOf(restUnits)};
}

namespace {

bool BranchesBeginAtLineStarts(std::wstring_view p, size_t begin, size_t end);

// Whether the branch [begin, end) opens with a ^ that no repeat makes optional, or with a group
// (no look-around) whose branches all do.
bool BranchBeginsAtLineStart(std::wstring_view p, size_t begin, size_t end) {
    bool atLineStart = false;
    ForEachItem(p, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
        const GroupKind kind = p[item] == L'(' ? OpeningAt(p, item).kind : GroupKind::kOther;
        if (IsFlag(kind))
            return true;
        const bool group = p[item] == L'(' && !IsZeroWidth(kind);
        atLineStart = !optional &&
                      (p[item] == L'^' || (group && BranchesBeginAtLineStarts(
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
    for (size_t unit = 0; unit < kHigh; ++unit) {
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
