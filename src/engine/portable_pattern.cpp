#include "engine/portable_pattern.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/pattern_items.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintora {
namespace {

using namespace pattern_items;

// Escapes of punctuation that one library reads as an assertion and the other as a literal.
constexpr std::wstring_view kAmbiguousPunctuation = L"<>'`";
// POSIX classes that both libraries fill alike, with and without the flag i.
constexpr std::array<std::wstring_view, 9> kPosixClasses = {
    L"alpha", L"digit", L"alnum", L"space", L"punct", L"xdigit", L"cntrl", L"print", L"graph"};

// Whether a look-ahead can come before the first character of a match of the branch
// [begin, end): the start-of-match optimizations take the character it looks at for the
// first one of the match and look for the rest behind it, so (?=a)a*a misses the second a of
// "a a".
bool LooksAheadFirst(std::wstring_view p, size_t begin, size_t end) {
    bool looksAhead = false;
    ForEachItem(p, begin, end, [&](size_t item, size_t itemEnd, bool optional) {
        const GroupKind kind = OpeningAt(p, item).kind;
        if (p[item] == L'(' && (kind == GroupKind::kLookAhead || !IsZeroWidth(kind))) {
            const auto branches = Branches(p, GroupBodyStart(p, item), itemEnd - 1);
            looksAhead = kind == GroupKind::kLookAhead ||
                         std::any_of(branches.begin(), branches.end(), [&](const auto& branch) {
                             return LooksAheadFirst(p, branch.first, branch.second);
                         });
        }
        return !looksAhead && (optional || !ItemAlwaysConsumes(p, item, itemEnd));
    });
    return looksAhead;
}

class Examiner {
  public:
    explicit Examiner(std::wstring_view pattern)
        : p_(pattern), caseless_(pattern.find(L"(?i") != std::wstring_view::npos) {}

    PatternShape Run() {
        while (i_ < p_.size()) {
            if (!Item())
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
        if (shape_.usesSearchStart) {
            for (const auto& [begin, end] : Branches(p_, 0, p_.size())) {
                if (!BranchAlwaysConsumes(p_, begin, end))
                    return {};
            }
        }
        // What the start-of-match optimizations trip over is an attempt that consumes
        // nothing; what a \K leaves of a match does not matter to them.
        const auto branches = Branches(p_, 0, p_.size());
        branchMayBeEmpty_ =
            branchMayBeEmpty_ || !std::all_of(branches.begin(), branches.end(), [&](auto branch) {
                return BranchAlwaysConsumes(p_, branch.first, branch.second, true) &&
                       !LooksAheadFirst(p_, branch.first, branch.second);
            });
        shape_.startOptimizable = !hasAtomicGroup_ && !lazyRepeat_ && !possessiveRepeat_ &&
                                  !hasVerb_ && !branchMayBeEmpty_;
        shape_.portable = true;
        return shape_;
    }

  private:
    wchar_t At(size_t offset) const { return i_ + offset < p_.size() ? p_[i_ + offset] : 0; }
    bool Skip(std::wstring_view text) {
        if (p_.substr(i_, text.size()) != text)
            return false;
        i_ += text.size();
        return true;
    }

    bool Item() {
        const wchar_t c = p_[i_];
        if (IsIn(c, L"*+?{"))
            return Quantifier();
        last_ = Last::kConsuming;  // a literal, the dot or a bracket class
        switch (c) {
            case L'\\':
                return Escape();
            case L'(':
                return Group();
            case L')':
                if (open_.empty())
                    return false;
                lastGroup_ = {open_.back().start, i_ + 1};
                // What a look-around holds is no part of an attempt's own characters.
                branchMayBeEmpty_ = branchMayBeEmpty_ ||
                                    (!InLookAround() && !BranchesAlwaysConsume(p_, lastGroup_.first,
                                                                               lastGroup_.second));
                if (open_.back().capture > 0)
                    captures_[open_.back().capture - 1].closed = true;
                lastGroupIgnoresCase_ = open_.back().holdsCaseless;
                open_.pop_back();
                if (lastGroupIgnoresCase_)
                    MarkCaseless();
                last_ = Last::kGroup;
                break;
            case L'[':
                return BracketClass();
            case L'^':
            case L'$':
                shape_.usesLineEnds = true;
                last_ = Last::kZeroWidth;
                break;
            case L'|':
                if (open_.empty())
                    branchStart_ = i_ + 1;
                else
                    ++open_.back().branch;
                last_ = Last::kZeroWidth;
                break;
            default:
                break;
        }
        ++i_;
        return true;
    }

    // The libraries end a repeat whose body matched nothing at different points, so only
    // items that always consume may repeat: no assertion, back-reference or group that can
    // match the empty string, except for the one optional pass of ?.
    bool Quantifier() {
        const wchar_t c = p_[i_];
        if (last_ == Last::kRepeat) {
            // The lazy or possessive mark of the repeat before.
            possessiveGroup_ = possessiveGroup_ || (c == L'+' && repeatsGroup_);
            possessiveRepeat_ = possessiveRepeat_ || c == L'+';
            lazyRepeat_ = lazyRepeat_ || c == L'?';
            lazyIgnoringCase_ =
                lazyIgnoringCase_ ||
                (c == L'?' && (IgnoringCase() || (repeatsGroup_ && lastGroupIgnoresCase_)));
            last_ = Last::kZeroWidth;
            ++i_;
            return c == L'?' || c == L'+';
        }
        const bool mayBeEmpty =
            last_ == Last::kGroup && !GroupAlwaysConsumes(p_, lastGroup_.first, lastGroup_.second);
        if (last_ == Last::kZeroWidth || (mayBeEmpty && c != L'?'))
            return false;
        optionalEmptyGroup_ = optionalEmptyGroup_ || mayBeEmpty;
        repeatsGroup_ = last_ == Last::kGroup;
        last_ = Last::kRepeat;
        if (c == L'{')
            return Repeat();
        ++i_;
        return true;
    }

    // \x with two hex digits or \x{...}; i_ is at the backslash.
    bool HexEscape() {
        if (IsHexDigit(At(2)) && IsHexDigit(At(3))) {
            i_ += 4;
            return true;
        }
        if (At(2) != L'{' || !IsHexDigit(At(3)))
            return false;
        i_ += 3;
        while (IsHexDigit(At(0)))
            ++i_;
        return Skip(L"}");
    }

    // An escape that both libraries read alike in a bracket class too.
    bool SharedEscape() {
        const wchar_t c = At(1);
        if (IsIn(c, kClassEscapes) || IsIn(c, kCharacterEscapes)) {
            i_ += 2;
            return true;
        }
        if (c == L'x')
            return HexEscape();
        // Punctuation, spaces and controls stand for themselves.
        if (c == 0 || IsAsciiAlnum(c) || c >= 0x80 || IsIn(c, kAmbiguousPunctuation))
            return false;
        i_ += 2;
        return true;
    }

    bool Escape() {
        const wchar_t c = At(1);
        if (IsIn(c, L"bAzKG")) {  // not \B, which differs at the text's ends
            // The libraries disagree on a \K that backtracking leaves inside a group.
            if (c == L'K' && !open_.empty())
                return false;
            shape_.usesSearchStart = shape_.usesSearchStart || c == L'G';
            last_ = Last::kZeroWidth;
            i_ += 2;
            return true;
        }
        if (c >= L'1' && c <= L'9') {
            last_ = Last::kZeroWidth;  // the group may have matched nothing
            // \10 and up are read differently.
            if (IsDigit(At(2)) || !CanReferTo(static_cast<size_t>(c - L'0')))
                return false;
            hasReference_ = true;
            i_ += 2;
            return true;
        }
        if (c == L'Q') {
            const size_t end = p_.find(L"\\E", i_ + 2);
            if (end == std::wstring_view::npos || end == i_ + 2)
                return false;
            i_ = end + 2;
            return true;
        }
        return SharedEscape();
    }

    bool Group() {
        last_ = Last::kZeroWidth;
        const GroupOpening opening = OpeningAt(p_, i_);
        switch (opening.kind) {
            case GroupKind::kVerb:
                hasVerb_ = true;
                return SkipVerb() || Skip(L"(*FAIL)") || Skip(L"(*F)");
            case GroupKind::kCaselessFlag:
            case GroupKind::kCaseSensitiveFlag:
                // A flag holds to the end of the group it stands in.
                i_ += opening.size;
                SetIgnoringCase(opening.kind == GroupKind::kCaselessFlag);
                return true;
            case GroupKind::kOther:
                return false;
            default:
                break;
        }
        OpenGroup group{.start = i_, .kind = opening.kind, .caseless = IgnoringCase()};
        if (opening.kind == GroupKind::kCapture) {
            captures_.push_back(Capture{.owner = AtomicOwner()});
            group.capture = captures_.size();
        }
        open_.push_back(group);
        i_ += opening.size;
        hasAtomicGroup_ = hasAtomicGroup_ || opening.kind == GroupKind::kAtomic;
        if (opening.kind == GroupKind::kCaseless || opening.kind == GroupKind::kCaseSensitive)
            SetIgnoringCase(opening.kind == GroupKind::kCaseless);
        return true;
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
    // of a branch of the whole pattern, possibly repeated with + or ++. And that item must
    // always consume, or one of them loops where the skip lands on the place its match
    // attempt started at.
    bool SkipVerb() {
        const size_t item = branchStart_;
        const size_t itemEnd = ItemEnd(p_, item);
        const std::wstring_view repeat = p_.substr(itemEnd, i_ - itemEnd);
        if (!open_.empty() || itemEnd > i_ ||
            (repeat != L"" && repeat != L"+" && repeat != L"++") ||
            !ItemAlwaysConsumes(p_, item, itemEnd))
            return false;
        const size_t verbs = i_;
        if (!Skip(L"(*SKIP)") || !(Skip(L"(*F)") || Skip(L"(*FAIL)")))
            return false;
        shape_.skipVerbs.emplace_back(verbs, i_ - verbs);
        return true;
    }

    // {n}, {n,} or {n,m}; a brace that is not a repeat is read differently. i_ is at the brace.
    bool Repeat() {
        ++i_;
        if (!IsDigit(At(0)))
            return false;
        while (IsDigit(At(0)))
            ++i_;
        if (Skip(L",")) {
            while (IsDigit(At(0)))
                ++i_;
        }
        return Skip(L"}");
    }

    bool PosixClass() {
        for (const std::wstring_view name : kPosixClasses) {
            if (Skip(std::wstring(L"[:") + std::wstring(name) + L":]"))
                return true;
        }
        return false;
    }

    // A range read without case: the reference folds its ends and each character to lower
    // case before comparing, the other adds each character's other case, so they agree only
    // on ranges of letters of one case and on ranges without letters.
    static bool FoldsAlike(wchar_t low, wchar_t high) {
        const auto within = [&](wchar_t first, wchar_t last) {
            return low >= first && high <= last;
        };
        const auto apart = [&](wchar_t first, wchar_t last) { return high < first || low > last; };
        return within(L'a', L'z') || within(L'A', L'Z') || (apart(L'a', L'z') && apart(L'A', L'Z'));
    }

    bool BracketClass() {
        ++i_;
        Skip(L"^");
        bool afterChar = false;  // a plain character was just read, which may start a range
        wchar_t lastChar = 0;
        if (At(0) == L']') {
            afterChar = true;
            lastChar = p_[i_++];
        }
        bool lastWasSet = false;  // a range may not start or end with a class such as \d
        while (At(0) != L']') {
            const wchar_t c = At(0);
            if (i_ >= p_.size())
                return false;
            const bool range = c == L'-' && At(1) != L']' && (afterChar || lastWasSet);
            if (range && (lastWasSet || !RangeEnd(lastChar)))
                return false;
            if (range) {
                ++i_;  // to the range's end, an escape or a plain character
                if (At(0) != L'\\')
                    ++i_;
                else if (!SharedEscape())
                    return false;
                afterChar = false;
                continue;
            }
            afterChar = false;
            if (c == L'\\') {
                const bool set = IsIn(At(1), kClassEscapes);
                // Escaped ends of a range are compared by value; without case they could fold.
                if (!SharedEscape() || (caseless_ && At(0) == L'-' && At(1) != L']'))
                    return false;
                lastWasSet = set;
            } else if (c == L'[' && At(1) == L':') {
                if (!PosixClass())
                    return false;
                lastWasSet = true;
            } else if (c == L'[' && (At(1) == L'.' || At(1) == L'=')) {
                return false;
            } else {
                lastWasSet = false;
                afterChar = true;
                lastChar = c;
                ++i_;
            }
        }
        ++i_;
        return true;
    }

    // Whether the range from low to At(1) reads alike; i_ is at the minus sign.
    bool RangeEnd(wchar_t low) const {
        const wchar_t high = At(1);
        if (high == L'[' || (high == L'\\' && IsIn(At(2), kClassEscapes)))
            return false;
        if (!caseless_)
            return true;
        return high != L'\\' && FoldsAlike(low, high);
    }

    std::wstring_view p_;
    bool caseless_;  // some of the pattern ignores case
    size_t i_ = 0;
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
    size_t branchStart_ = 0;     // where the current branch of the whole pattern starts
    bool repeatsGroup_ = false;  // the repeat just read applies to a group
    bool possessiveGroup_ = false;
    std::pair<size_t, size_t> lastGroup_{0, 0};  // the latest closed group: start and end
    // What the item just read is, for a repeat that may follow.
    enum class Last { kConsuming, kGroup, kZeroWidth, kRepeat } last_ = Last::kZeroWidth;
    PatternShape shape_;
};

constexpr size_t kPlainBlock = 64;

// Whether the kPlainBlock units from at are all ASCII other than \v, \f and \r.
#if defined(__SSE2__)
static_assert(sizeof(wchar_t) == 4, "four units to a vector");

bool BlockIsPlain(const wchar_t* at) {
    const __m128i verticalTab = _mm_set1_epi8('\v'), two = _mm_set1_epi8(2);
    __m128i notable = _mm_setzero_si128();  // a byte's top bit: its unit is not plain
    __m128i signs = _mm_setzero_si128();    // a unit's top bit: it is beyond every plane
    for (size_t sixteen = 0; sixteen < kPlainBlock; sixteen += 16) {
        const auto four = [&](size_t i) {
            const __m128i units =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + sixteen + i));
            signs = _mm_or_si128(signs, units);
            return units;
        };
        // Each unit as a byte, those above 0xFF as 0xFF: the top bit marks those beyond ASCII.
        const __m128i bytes =
            _mm_packus_epi16(_mm_packs_epi32(four(0), four(4)), _mm_packs_epi32(four(8), four(12)));
        const __m128i offset = _mm_sub_epi8(bytes, verticalTab);  // \v, \f and \r: 0 to 2
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(offset, two), offset);
        notable = _mm_or_si128(notable, _mm_or_si128(bytes, control));
    }
    return _mm_movemask_epi8(notable) == 0 && _mm_movemask_ps(_mm_castsi128_ps(signs)) == 0;
}
#else
bool BlockIsPlain(const wchar_t* at) {
    return std::all_of(at, at + kPlainBlock, [](wchar_t unit) {
        const auto value = static_cast<uint32_t>(unit);
        return value <= 0x7F && value - 0x0BU >= 3U;
    });
}
#endif

}  // namespace

PatternShape ExaminePattern(std::wstring_view pattern) {
    return Examiner(pattern).Run();
}

TextLineEnds ReadLineEnds(std::wstring_view text) {
    // What the text holds, as bits.
    constexpr uint32_t kFormFeed = 1, kReturn = 2, kVerticalTab = 4, kUnicode = 8, kAlias = 16;
    const auto unitHolds = [](uint32_t value) {
        const uint32_t low = value & 0xFFFF;
        const uint32_t unicode = (low == 0x85) | (low == 0x2028) | (low == 0x2029);
        return (value == '\f') * kFormFeed | (value == '\r') * kReturn |
               (value == '\v') * kVerticalTab | unicode * kUnicode |
               (unicode & (value > 0xFFFF)) * kAlias;
    };
    // Most of a text is ASCII without \v, \f or \r: only the other blocks are looked at unit by
    // unit.
    uint32_t seen = 0;
    for (size_t block = 0; block < text.size(); block += kPlainBlock) {
        const std::wstring_view units = text.substr(block, kPlainBlock);
        if (units.size() == kPlainBlock && BlockIsPlain(units.data()))
            continue;
        for (const wchar_t unit : units)
            seen |= unitHolds(static_cast<uint32_t>(unit));
    }
    if ((seen & (kFormFeed | kReturn | kUnicode)) == 0)
        return TextLineEnds::kLineFeeds;
    return (seen & (kReturn | kVerticalTab | kAlias)) == 0 ? TextLineEnds::kUnicode
                                                           : TextLineEnds::kReferenceOnly;
}

}  // namespace tintora
