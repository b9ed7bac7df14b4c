#include "engine/first_units.h"

#include <algorithm>
#include <bitset>
#include <type_traits>

#include "engine/pattern_tree.h"

namespace tintora {
namespace {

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

// Reads the first units off the tree of a pattern that ExaminePattern found portable. What the
// tree does not know may begin with anything, or be empty.
class FirstUnitsReader {
  public:
    explicit FirstUnitsReader(const PatternTree& tree) : tree_(tree) {}

    Firsts Alternatives(const PatternNode& alternation) const {
        Firsts all;
        for (const PatternNode& branch : tree_.ChildrenOf(alternation)) {
            const Firsts firsts = Sequence(branch);
            all.units |= firsts.units;
            all.mayBeEmpty = all.mayBeEmpty || firsts.mayBeEmpty;
            all.single |= firsts.single;
            all.pairs.insert(all.pairs.end(), firsts.pairs.begin(), firsts.pairs.end());
        }
        return all;
    }

    // The items of a sequence from from on in turn, up to the first after which a match has
    // consumed two units.
    Firsts Sequence(const PatternNode& sequence, size_t from = 0) const {
        Firsts firsts = kZeroWidth;
        for (size_t i = from; i < sequence.childCount; ++i) {
            firsts = Then(firsts, Repeated(tree_.Child(sequence, i)));
            if (!firsts.mayBeEmpty && firsts.single.none())
                break;
        }
        return firsts;
    }

    // What an item begins with, its repeat read along.
    Firsts Repeated(const PatternNode& item) const {
        if (item.kind != PatternNodeKind::kRepeat)
            return Item(item);
        return Repeat(Item(tree_.Child(item, 0)), item.least == 0, item.most > 1);
    }

    // Every unit that the items of a sequence before offset may consume; look-arounds consume
    // none.
    UnitSet Consumable(const PatternNode& sequence, size_t before) const {
        UnitSet units;
        for (const PatternNode& item : tree_.ChildrenOf(sequence)) {
            if (item.begin < before)
                units |= Consumable(item);
        }
        return units;
    }

    // What the item begins with, its repeat aside.
    Firsts Item(const PatternNode& item) const {
        switch (item.kind) {
            case PatternNodeKind::kUnit:
                return OneOf(Unit(item.value));
            case PatternNodeKind::kAnyUnit:
                return OneOf(UnitSet().set());
            case PatternNodeKind::kClassEscape:
                return OneOf(ClassEscape(static_cast<wchar_t>(item.value)));
            case PatternNodeKind::kClass:
                return OneOf(BracketClass(item));
            case PatternNodeKind::kQuoted:
                return item.value == 0
                           ? kZeroWidth
                           : AnythingAfter(Unit(static_cast<uint32_t>(tree_.Text(item)[2])), false);
            case PatternNodeKind::kBackReference:
                return BackReference(item.value);
            case PatternNodeKind::kGroup:
                return Group(item);
            case PatternNodeKind::kAssertion:
            case PatternNodeKind::kFlag:
            case PatternNodeKind::kVerb:
                return kZeroWidth;
            case PatternNodeKind::kRepeat:
                return Repeated(item);
            default:
                return AnythingAfter(UnitSet().set(), true);
        }
    }

  private:
    UnitSet Consumable(const PatternNode& item) const {
        switch (item.kind) {
            case PatternNodeKind::kRepeat:
                return Consumable(tree_.Child(item, 0));
            case PatternNodeKind::kQuoted:  // whatever it quotes
                return UnitSet().set();
            case PatternNodeKind::kGroup: {
                if (IsLookAround(item.group))
                    return {};
                if (item.group == GroupKind::kOther)
                    return UnitSet().set();
                UnitSet units;
                for (const PatternNode& branch : tree_.ChildrenOf(tree_.Child(item, 0)))
                    units |= Consumable(branch, item.end);
                return units;
            }
            default:
                return Item(item).units;
        }
    }

    // A reference to a group that always consumes exactly one unit consumes one of the same,
    // as a reference to a group that took no part fails; any other may consume anything, or
    // nothing when its group caught nothing.
    Firsts BackReference(uint32_t number) const {
        if (const PatternNode* group = tree_.CapturingGroup(number)) {
            const Firsts caught = Alternatives(tree_.Child(*group, 0));
            if (!caught.mayBeEmpty && caught.pairs.empty())
                return OneOf(caught.single);
        }
        return AnythingAfter(UnitSet().set(), true);
    }

    Firsts Group(const PatternNode& group) const {
        if (IsLookAround(group.group))
            return kZeroWidth;
        if (group.group == GroupKind::kOther)
            return AnythingAfter(UnitSet().set(), true);
        return Alternatives(tree_.Child(group, 0));
    }

    UnitSet BracketClass(const PatternNode& bracketClass) const {
        UnitSet units;
        for (const PatternNode& member : tree_.ChildrenOf(bracketClass)) {
            switch (member.kind) {
                case PatternNodeKind::kUnit:
                    units |= Unit(member.value);
                    break;
                case PatternNodeKind::kRange:
                    units |= Range(tree_.Child(member, 0).value, tree_.Child(member, 1).value);
                    break;
                case PatternNodeKind::kClassEscape:
                    units |= ClassEscape(static_cast<wchar_t>(member.value));
                    break;
                default:  // a POSIX class: any ASCII unit, for all it says
                    units |= Range(0, kHigh);
                    break;
            }
        }
        return bracketClass.negated ? AllBut(units) : units;
    }

    const PatternTree& tree_;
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
FirstUnits TableOf(const PatternTree& tree, const UnitSet& units) {
    return TableOf(Cased(tree.IgnoresCase(), units));
}

// The single sequence of a pattern without |, or nullptr.
const PatternNode* OnlyBranch(const PatternTree& tree) {
    return tree.Root().childCount == 1 ? &tree.Child(tree.Root(), 0) : nullptr;
}

// Whether an attempt at the branch begins at a line start: it opens with a ^ that no repeat
// makes optional, or with a group (no look-around) whose branches all do. Flags are passed
// over.
bool BeginsAtLineStart(const PatternTree& tree, const PatternNode& branch) {
    for (const PatternNode& item : tree.ChildrenOf(branch)) {
        if (item.kind == PatternNodeKind::kFlag)
            continue;
        const bool optional = item.kind == PatternNodeKind::kRepeat && item.least == 0;
        const PatternNode& first =
            item.kind == PatternNodeKind::kRepeat ? tree.Child(item, 0) : item;
        if (optional)
            return false;
        if (first.kind == PatternNodeKind::kAssertion)
            return first.value == L'^';
        if (first.kind != PatternNodeKind::kGroup || IsLookAround(first.group) ||
            first.group == GroupKind::kOther)
            return false;
        const auto branches = tree.ChildrenOf(tree.Child(first, 0));
        return std::all_of(branches.begin(), branches.end(), [&](const PatternNode& inner) {
            return BeginsAtLineStart(tree, inner);
        });
    }
    return false;
}

}  // namespace

std::optional<FirstUnits> FirstUnitsOf(const PatternTree& tree) {
    const Firsts firsts = FirstUnitsReader(tree).Alternatives(tree.Root());
    if (firsts.mayBeEmpty)
        return std::nullopt;
    return TableOf(tree, firsts.units);
}

std::optional<SecondUnits> SecondUnitsOf(const PatternTree& tree) {
    Firsts firsts = FirstUnitsReader(tree).Alternatives(tree.Root());
    if (firsts.mayBeEmpty)
        return std::nullopt;
    // A match of one unit may be followed by anything.
    firsts.pairs.emplace_back(firsts.single, UnitSet().set());
    SecondUnits after;
    const bool caseless = tree.IgnoresCase();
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
    const PatternTree& tree, const std::vector<std::pair<size_t, size_t>>& skipVerbs) {
    if (skipVerbs.empty())
        return std::nullopt;
    const FirstUnitsReader reader(tree);
    Firsts matches{.units = {}, .mayBeEmpty = false, .single = {}, .pairs = {}};
    for (const PatternNode& branch : tree.ChildrenOf(tree.Root())) {
        const auto verb = std::find_if(skipVerbs.begin(), skipVerbs.end(), [&](const auto& v) {
            return v.first >= branch.begin && v.first < branch.end;
        });
        if (verb == skipVerbs.end()) {
            const Firsts firsts = reader.Sequence(branch);
            matches.units |= firsts.units;
            matches.mayBeEmpty = matches.mayBeEmpty || firsts.mayBeEmpty;
        } else if (reader.Consumable(branch, verb->first)[static_cast<size_t>('\n')]) {
            return std::nullopt;
        }
    }
    if (matches.mayBeEmpty)
        return std::nullopt;
    return TableOf(tree, matches.units);
}

std::optional<LeadingRun> LeadingRunOf(const PatternTree& tree) {
    const PatternNode* branch = OnlyBranch(tree);
    if (branch == nullptr || branch->childCount < 2)
        return std::nullopt;
    const PatternNode& caret = tree.Child(*branch, 0);
    const PatternNode& repeat = tree.Child(*branch, 1);
    if (caret.kind != PatternNodeKind::kAssertion || caret.value != L'^' ||
        repeat.kind != PatternNodeKind::kRepeat || repeat.least != 0)
        return std::nullopt;
    const FirstUnitsReader reader(tree);
    const Firsts run = reader.Item(tree.Child(repeat, 0));
    // The run's units are taken one at a time, ASCII and no line end, and have no other case
    // (some units beyond ASCII are an ASCII letter's).
    const UnitSet outside = Range(0x80, kHigh) | Unit('\n');
    const bool caseless = tree.IgnoresCase();
    if (run.mayBeEmpty || !run.pairs.empty() || run.single != run.units ||
        (run.units & outside).any() || (caseless && (run.units & Letters()).any()))
        return std::nullopt;
    const Firsts rest = reader.Sequence(*branch, 2);
    const UnitSet restUnits = Cased(caseless, rest.units);
    if (rest.mayBeEmpty || (restUnits & run.units).any())
        return std::nullopt;
    return LeadingRun{.run = TableOf(run.units), .rest = TableOf(restUnits)};
}

bool BeginsAtLineStarts(const PatternTree& tree) {
    const auto branches = tree.ChildrenOf(tree.Root());
    return std::all_of(branches.begin(), branches.end(),
                       [&](const PatternNode& branch) { return BeginsAtLineStart(tree, branch); });
}

std::optional<FirstUnits> FirstUnitsOf(std::wstring_view pattern) {
    return FirstUnitsOf(PatternTree(pattern));
}

std::optional<SecondUnits> SecondUnitsOf(std::wstring_view pattern) {
    return SecondUnitsOf(PatternTree(pattern));
}

std::optional<FirstUnits> LineLocalMatchUnits(
    std::wstring_view pattern, const std::vector<std::pair<size_t, size_t>>& skipVerbs) {
    return LineLocalMatchUnits(PatternTree(pattern), skipVerbs);
}

std::optional<LeadingRun> LeadingRunOf(std::wstring_view pattern) {
    return LeadingRunOf(PatternTree(pattern));
}

bool BeginsAtLineStarts(std::wstring_view pattern) {
    return BeginsAtLineStarts(PatternTree(pattern));
}

}  // namespace tintora
