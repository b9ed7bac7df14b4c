#include "engine/portable_pattern.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/pattern_consumption.h"
#include "engine/pattern_tree.h"

namespace tintora {
namespace {

// POSIX classes that both libraries fill alike, with and without the flag i.
constexpr std::array<std::wstring_view, 9> kPosixClasses = {
    L"alpha", L"digit", L"alnum", L"space", L"punct", L"xdigit", L"cntrl", L"print", L"graph"};

// Whether the item is the verb (*F) or (*FAIL).
bool IsFail(const PatternTree& tree, const PatternNode& item) {
    return item.kind == PatternNodeKind::kVerb &&
           (tree.Text(item) == L"(*F)" || tree.Text(item) == L"(*FAIL)");
}

// Whether one escaped unit stands for the item, not the unit itself.
bool IsEscaped(const PatternTree& tree, const PatternNode& unit) {
    return tree.Text(unit).size() > 1;
}

// A range read without case: the reference folds its ends and each character to lower case
// before comparing, the other adds each character's other case, so they agree only on ranges
// of letters of one case and on ranges without letters.
bool FoldsAlike(wchar_t low, wchar_t high) {
    const auto within = [&](wchar_t first, wchar_t last) { return low >= first && high <= last; };
    const auto apart = [&](wchar_t first, wchar_t last) { return high < first || low > last; };
    return within(L'a', L'z') || within(L'A', L'Z') || (apart(L'a', L'z') && apart(L'A', L'Z'));
}

// Walks the tree in the order of the pattern's text, keeping what the groups around the
// current place are.
class Examiner {
  public:
    explicit Examiner(const PatternTree& tree) : tree_(tree), caseless_(tree.IgnoresCase()) {}

    PatternShape Run() {
        const auto branches = tree_.ChildrenOf(tree_.Root());
        for (const PatternNode& branch : branches) {
            last_ = Last::kZeroWidth;
            if (!Sequence(branch, true))
                return {};
        }
        // A possessive repeat is an atomic group too, and harder to follow; and what a group
        // under ? captures when it matches nothing is kept by one library only. No references
        // then.
        if ((possessiveGroup_ || optionalEmptyGroup_) && hasReference_)
            return {};
        // The reference can leave a lazy repeat that ignores case still ignoring case after it.
        if (lazyIgnoringCase_)
            return {};
        // \G is where the search started: for the reference the end of the previous match
        // even when the search resumed one place later, behind an empty match. Without empty
        // matches the two agree.
        const auto consumes = [&](const PatternNode& branch) {
            return BranchAlwaysConsumes(tree_, branch);
        };
        if (shape_.usesSearchStart && !std::all_of(branches.begin(), branches.end(), consumes))
            return {};
        // What the start-of-match optimizations trip over is an attempt that consumes
        // nothing; what a \K leaves of a match does not matter to them.
        branchMayBeEmpty_ =
            branchMayBeEmpty_ ||
            !std::all_of(branches.begin(), branches.end(), [&](const PatternNode& branch) {
                return BranchAlwaysConsumes(tree_, branch, true) && !LooksAheadFirst(tree_, branch);
            });
        shape_.startOptimizable = !hasAtomicGroup_ && !lazyRepeat_ && !possessiveRepeat_ &&
                                  !hasVerb_ && !branchMayBeEmpty_;
        shape_.portable = true;
        return shape_;
    }

  private:
    bool Sequence(const PatternNode& sequence, bool whole) {
        for (size_t i = 0; i < sequence.childCount; ++i) {
            const PatternNode& item = tree_.Child(sequence, i);
            if (whole && tree_.Text(item) == L"(*SKIP)") {
                if (!SkipVerb(sequence, i))
                    return false;
                ++i;  // its (*F)
                continue;
            }
            if (!Item(item))
                return false;
        }
        return true;
    }

    bool Item(const PatternNode& item) {
        if (item.kind != PatternNodeKind::kRepeat)
            return Atom(item);
        return Atom(tree_.Child(item, 0)) && Quantifier(item);
    }

    bool Atom(const PatternNode& atom) {
        last_ = Last::kConsuming;
        switch (atom.kind) {
            case PatternNodeKind::kUnit:
            case PatternNodeKind::kAnyUnit:
            case PatternNodeKind::kClassEscape:
                return true;
            case PatternNodeKind::kQuoted:
                return atom.value > 0 && tree_.Text(atom).ends_with(L"\\E");
            case PatternNodeKind::kClass:
                return BracketClass(atom);
            case PatternNodeKind::kAssertion:
                return Assertion(static_cast<wchar_t>(atom.value));
            case PatternNodeKind::kBackReference:
                last_ = Last::kZeroWidth;  // the group may have matched nothing
                hasReference_ = true;
                // \10 and up are read differently.
                return atom.value != 0 && CanReferTo(atom.value);
            case PatternNodeKind::kFlag:
                // A flag holds to the end of the group it stands in.
                last_ = Last::kZeroWidth;
                SetIgnoringCase(atom.group == GroupKind::kCaselessFlag);
                return true;
            case PatternNodeKind::kVerb:
                last_ = Last::kZeroWidth;
                hasVerb_ = true;
                return IsFail(tree_, atom);
            case PatternNodeKind::kGroup:
                return Group(atom);
            default:
                return false;
        }
    }

    bool Assertion(wchar_t which) {
        last_ = Last::kZeroWidth;
        switch (which) {
            case L'^':
            case L'$':
                shape_.usesLineEnds = true;
                return true;
            case L'K':
                // The libraries disagree on a \K that backtracking leaves inside a group.
                return open_.empty();
            case L'G':
                shape_.usesSearchStart = true;
                return true;
            default:  // not \B, which differs at the text's ends, nor \Z
                return which == L'b' || which == L'A' || which == L'z';
        }
    }

    // The libraries end a repeat whose body matched nothing at different points, so only
    // items that always consume may repeat: no assertion, back-reference or group that can
    // match the empty string, except for the one optional pass of ?.
    bool Quantifier(const PatternNode& repeat) {
        const PatternNode& item = tree_.Child(repeat, 0);
        const wchar_t written = tree_.Text(repeat)[item.end - item.begin];
        const bool mayBeEmpty = last_ == Last::kGroup && !AlwaysConsumes(tree_, item);
        if (last_ == Last::kZeroWidth || (mayBeEmpty && written != L'?'))
            return false;
        optionalEmptyGroup_ = optionalEmptyGroup_ || mayBeEmpty;
        const bool repeatsGroup = last_ == Last::kGroup;
        possessiveGroup_ = possessiveGroup_ || (repeat.possessive && repeatsGroup);
        possessiveRepeat_ = possessiveRepeat_ || repeat.possessive;
        lazyRepeat_ = lazyRepeat_ || repeat.lazy;
        lazyIgnoringCase_ =
            lazyIgnoringCase_ ||
            (repeat.lazy && (IgnoringCase() || (repeatsGroup && lastGroupIgnoresCase_)));
        last_ = Last::kRepeat;
        return true;
    }

    bool Group(const PatternNode& group) {
        last_ = Last::kZeroWidth;
        if (group.group == GroupKind::kOther)
            return false;
        OpenGroup open{.start = group.begin, .kind = group.group, .caseless = IgnoringCase()};
        if (group.group == GroupKind::kCapture) {
            captures_.push_back(Capture{.owner = AtomicOwner()});
            open.capture = captures_.size();
        }
        open_.push_back(open);
        hasAtomicGroup_ = hasAtomicGroup_ || group.group == GroupKind::kAtomic;
        if (group.group == GroupKind::kCaseless || group.group == GroupKind::kCaseSensitive)
            SetIgnoringCase(group.group == GroupKind::kCaseless);
        const auto branches = tree_.ChildrenOf(tree_.Child(group, 0));
        for (auto branch = branches.begin(); branch != branches.end(); ++branch) {
            if (branch != branches.begin()) {
                ++open_.back().branch;
                last_ = Last::kZeroWidth;
            }
            if (!Sequence(*branch, false))
                return false;
        }
        Close(group);
        return true;
    }

    void Close(const PatternNode& group) {
        // What a look-around holds is no part of an attempt's own characters.
        branchMayBeEmpty_ =
            branchMayBeEmpty_ || (!InLookAround() && !BranchesAlwaysConsume(tree_, group));
        if (open_.back().capture > 0)
            captures_[open_.back().capture - 1].closed = true;
        lastGroupIgnoresCase_ = open_.back().holdsCaseless;
        open_.pop_back();
        if (lastGroupIgnoresCase_)
            MarkCaseless();
        last_ = Last::kGroup;
    }

    // Whether the pattern ignores case where it is read now.
    bool IgnoringCase() const { return open_.empty() ? caselessOutside_ : open_.back().caseless; }
    void SetIgnoringCase(bool caseless) {
        (open_.empty() ? caselessOutside_ : open_.back().caseless) = caseless;
        if (caseless)
            MarkCaseless();
    }
    // Every open group now holds a part that ignores case.
    void MarkCaseless() {
        for (OpenGroup& group : open_)
            group.holdsCaseless = true;
    }

    // Whether some open group, the innermost included, is a look-around.
    bool InLookAround() const {
        return std::any_of(open_.begin(), open_.end(),
                           [](const OpenGroup& group) { return IsLookAround(group.kind); });
    }

    // The innermost open group that keeps no backtracking state once it has matched (an atomic
    // group or a look-around), and its current branch; nullopt outside any.
    std::optional<std::pair<size_t, size_t>> AtomicOwner() const {
        for (auto group = open_.rbegin(); group != open_.rend(); ++group) {
            if (group->kind == GroupKind::kAtomic || IsLookAround(group->kind))
                return std::pair{group->start, group->branch};
        }
        return std::nullopt;
    }

    // The reference library keeps what a group inside an atomic group captured when it
    // backtracks past the atomic group, where the other forgets it. A reference is safe to a
    // closed group outside any atomic group, or from within the same branch of the atomic group
    // that holds it.
    bool CanReferTo(size_t number) const {
        if (number == 0 || number > captures_.size() || !captures_[number - 1].closed)
            return false;
        const auto& owner = captures_[number - 1].owner;
        return !owner || std::any_of(open_.begin(), open_.end(), [&](const OpenGroup& group) {
            return group.start == owner->first && group.branch == owner->second;
        });
    }

    // The libraries agree on (*SKIP)(*F) only in a lexer's shape: right behind the first item
    // of a branch of the whole pattern, possibly repeated with + or ++, and followed by (*F).
    // And that item must always consume, or one of them loops where the skip lands on the
    // place its match attempt started at.
    bool SkipVerb(const PatternNode& branch, size_t at) {
        last_ = Last::kZeroWidth;
        hasVerb_ = true;
        if (at != 1 || at + 1 >= branch.childCount)
            return false;
        const PatternNode& token = tree_.Child(branch, 0);
        const PatternNode& repeated = Repeated(tree_, token);
        const std::wstring_view repeat = tree_.Text(token).substr(repeated.end - repeated.begin);
        const PatternNode& verb = tree_.Child(branch, at);
        const PatternNode& fail = tree_.Child(branch, at + 1);
        if ((repeat != L"" && repeat != L"+" && repeat != L"++") ||
            !AlwaysConsumes(tree_, repeated) || !IsFail(tree_, fail))
            return false;
        shape_.skipVerbs.emplace_back(verb.begin, fail.end - verb.begin);
        return true;
    }

    bool BracketClass(const PatternNode& bracketClass) {
        const auto members = tree_.ChildrenOf(bracketClass);
        const PatternNode* previous = nullptr;
        size_t left = members.size();
        for (const PatternNode& member : members) {
            --left;
            // A range may not start or end with a class such as \d.
            const bool afterSet =
                previous != nullptr && (previous->kind == PatternNodeKind::kClassEscape ||
                                        previous->kind == PatternNodeKind::kPosixClass);
            if (afterSet && tree_.Text(member) == L"-" && left > 0)
                return false;
            if (!ClassMember(member))
                return false;
            previous = &member;
        }
        return true;
    }

    bool ClassMember(const PatternNode& member) {
        switch (member.kind) {
            case PatternNodeKind::kUnit:
            case PatternNodeKind::kClassEscape:
                return true;
            case PatternNodeKind::kPosixClass: {
                const std::wstring_view text = tree_.Text(member);
                const std::wstring_view name = text.substr(2, text.size() - 4);
                return std::find(kPosixClasses.begin(), kPosixClasses.end(), name) !=
                       kPosixClasses.end();
            }
            case PatternNodeKind::kRange:
                return Range(tree_.Child(member, 0), tree_.Child(member, 1));
            default:
                return false;
        }
    }

    // Escaped ends of a range are compared by value; without case they could fold.
    bool Range(const PatternNode& low, const PatternNode& high) const {
        if (caseless_ && (IsEscaped(tree_, low) || IsEscaped(tree_, high)))
            return false;
        if (IsEscaped(tree_, low))
            return true;
        return tree_.Text(high) != L"[" &&
               (!caseless_ ||
                FoldsAlike(static_cast<wchar_t>(low.value), static_cast<wchar_t>(high.value)));
    }

    const PatternTree& tree_;
    bool caseless_;  // some of the pattern ignores case
    struct OpenGroup {
        size_t start = 0;
        GroupKind kind = GroupKind::kCapture;
        size_t branch = 0;           // how many | of its own have been read
        size_t capture = 0;          // its number, 0 for a group that captures nothing
        bool caseless = false;       // ignores case where it is read now
        bool holdsCaseless = false;  // some of it ignores case
    };
    struct Capture {
        std::optional<std::pair<size_t, size_t>> owner;  // see AtomicOwner
        bool closed = false;
    };
    std::vector<OpenGroup> open_;
    std::vector<Capture> captures_;  // by number, from 1
    bool hasReference_ = false;
    bool lazyRepeat_ = false;
    // A lazy repeat that ignores case or repeats a group that partly does.
    bool lazyIgnoringCase_ = false;
    bool caselessOutside_ = false;  // the pattern outside every group ignores case
    bool lastGroupIgnoresCase_ = false;
    bool optionalEmptyGroup_ = false;  // a group that may match nothing, made optional
    // What the compiled matcher's start-of-match optimizations are known to go wrong around.
    bool possessiveRepeat_ = false;
    bool hasAtomicGroup_ = false;
    bool hasVerb_ = false;
    bool branchMayBeEmpty_ = false;
    bool possessiveGroup_ = false;
    // What the item just read is, for a repeat that may follow.
    enum class Last { kConsuming, kGroup, kZeroWidth, kRepeat } last_ = Last::kZeroWidth;
    PatternShape shape_;
};

}  // namespace

PatternShape ExaminePattern(const PatternTree& tree) {
    return Examiner(tree).Run();
}

PatternShape ExaminePattern(std::wstring_view pattern) {
    return ExaminePattern(PatternTree(pattern));
}

}  // namespace tintora
