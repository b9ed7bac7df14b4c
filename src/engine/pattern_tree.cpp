// Reading a pattern into its tree: recursive descent over alternation := sequence ("|"
// sequence)*, sequence := (item repeat?)*, with the extents both libraries give each item.
#include "engine/pattern_tree.h"

#include <algorithm>
#include <utility>

namespace tintora {
namespace {

constexpr bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
constexpr bool IsHexDigit(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}
constexpr bool IsAsciiAlnum(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
constexpr bool IsIn(wchar_t c, std::wstring_view set) {
    return set.find(c) != std::wstring_view::npos;
}

// Groups nested deeper than this are not read: the rest of the pattern is one unknown node.
constexpr size_t kMostDepth = 200;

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

}  // namespace

GroupOpening OpeningAt(std::wstring_view p, size_t begin) {
    static constexpr std::pair<std::wstring_view, GroupKind> kOpenings[] = {
        {L"(?:", GroupKind::kNonCapture},    {L"(?>", GroupKind::kAtomic},
        {L"(?i:", GroupKind::kCaseless},     {L"(?-i:", GroupKind::kCaseSensitive},
        {L"(?=", GroupKind::kLookAhead},     {L"(?!", GroupKind::kNegativeLookAhead},
        {L"(?<=", GroupKind::kLookBehind},   {L"(?<!", GroupKind::kNegativeLookBehind},
        {L"(?i)", GroupKind::kCaselessFlag}, {L"(?-i)", GroupKind::kCaseSensitiveFlag},
        {L"(*", GroupKind::kVerb},
    };
    const std::wstring_view rest = p.substr(begin);
    for (const auto& [opening, kind] : kOpenings) {
        if (rest.starts_with(opening))
            return {kind, opening.size()};
    }
    return {rest.starts_with(L"(?") ? GroupKind::kOther : GroupKind::kCapture, 1};
}

class PatternParser {
  public:
    explicit PatternParser(PatternTree& tree) : tree_(tree), p_(tree.pattern_) {}

    void Run() {
        tree_.nodes_.reserve(p_.size() + 2);
        Alternation(false);  // the root, node 0; a ) that closes nothing is an unknown item
    }

  private:
    // The unit at k; 0 beyond the end, so that a test for any other unit needs no bounds.
    wchar_t At(size_t k) const { return k < p_.size() ? p_[k] : wchar_t{0}; }

    uint32_t Add(const PatternNode& node) {
        tree_.nodes_.push_back(node);
        return static_cast<uint32_t>(tree_.nodes_.size() - 1);
    }
    uint32_t Leaf(PatternNodeKind kind, size_t begin, size_t end, uint32_t value = 0) {
        return Add({.kind = kind, .value = value, .begin = begin, .end = end});
    }
    // Gives the node the children pushed on the scratch list since mark.
    void Adopt(uint32_t id, size_t mark) {
        PatternNode& node = tree_.nodes_[id];
        node.firstChild = static_cast<uint32_t>(tree_.children_.size());
        node.childCount = static_cast<uint32_t>(scratch_.size() - mark);
        tree_.children_.insert(tree_.children_.end(),
                               scratch_.begin() + static_cast<ptrdiff_t>(mark), scratch_.end());
        scratch_.resize(mark);
    }

    uint32_t Alternation(bool inGroup) {
        const uint32_t id = Leaf(PatternNodeKind::kAlternation, i_, i_);
        const size_t mark = scratch_.size();
        scratch_.push_back(Sequence(inGroup));
        while (At(i_) == L'|') {
            ++i_;
            scratch_.push_back(Sequence(inGroup));
        }
        tree_.nodes_[id].end = i_;
        Adopt(id, mark);
        return id;
    }

    uint32_t Sequence(bool inGroup) {
        const uint32_t id = Leaf(PatternNodeKind::kSequence, i_, i_);
        const size_t mark = scratch_.size();
        while (i_ < p_.size() && p_[i_] != L'|' && !(inGroup && p_[i_] == L')'))
            scratch_.push_back(Repeated(Item()));
        tree_.nodes_[id].end = i_;
        Adopt(id, mark);
        return id;
    }

    uint32_t Item() {
        const size_t begin = i_;
        const wchar_t c = p_[i_];
        switch (c) {
            case L'\\':
                return Escape(false);
            case L'[':
                return Class();
            case L'(':
                return Group();
            case L'.':
                return Leaf(PatternNodeKind::kAnyUnit, begin, ++i_);
            case L'^':
            case L'$':
                return Leaf(PatternNodeKind::kAssertion, begin, ++i_, c);
            case L'{':
                i_ = std::min(p_.find(L'}', i_), p_.size() - 1) + 1;
                return Leaf(PatternNodeKind::kUnknown, begin, i_);
            case L'*':
            case L'+':
            case L'?':
            case L')':  // only outside every group
                return Leaf(PatternNodeKind::kUnknown, begin, ++i_);
            default:
                return Leaf(PatternNodeKind::kUnit, begin, ++i_, static_cast<uint32_t>(c));
        }
    }

    // A repeat after the item, if one follows: * + ? {n} {n,} {n,m}, each perhaps lazy (?) or
    // possessive (+). A brace of any other form is not a repeat.
    uint32_t Repeated(uint32_t item) {
        uint32_t least = 0, most = PatternNode::kUnbounded;
        switch (At(i_)) {
            case L'*':
                ++i_;
                break;
            case L'+':
                least = 1;
                ++i_;
                break;
            case L'?':
                most = 1;
                ++i_;
                break;
            case L'{':
                if (!Bounds(least, most))
                    return item;
                break;
            default:
                return item;
        }
        const bool lazy = At(i_) == L'?';
        const bool possessive = At(i_) == L'+';
        i_ += lazy || possessive;
        const uint32_t id = Add({.kind = PatternNodeKind::kRepeat,
                                 .lazy = lazy,
                                 .possessive = possessive,
                                 .least = least,
                                 .most = most,
                                 .begin = tree_.nodes_[item].begin,
                                 .end = i_});
        const size_t mark = scratch_.size();
        scratch_.push_back(item);
        Adopt(id, mark);
        return id;
    }

    // {n}, {n,} or {n,m} at i_, moving past it; false, not moving, for any other brace.
    bool Bounds(uint32_t& least, uint32_t& most) {
        size_t j = i_ + 1;
        const auto number = [&](uint32_t& value) {
            const size_t start = j;
            uint64_t read = 0;
            for (; IsDigit(At(j)); ++j)
                read = std::min<uint64_t>(read * 10 + static_cast<uint64_t>(p_[j] - L'0'),
                                          PatternNode::kUnbounded - 1);
            value = static_cast<uint32_t>(read);
            return j > start;
        };
        if (!number(least))
            return false;
        most = least;
        if (At(j) == L',') {
            ++j;
            if (!number(most))
                most = PatternNode::kUnbounded;
        }
        if (At(j) != L'}')
            return false;
        i_ = j + 1;
        return true;
    }

    // An escape at i_, in a bracket class or outside; the end of the pattern ends it too.
    uint32_t Escape(bool inClass) {
        const size_t begin = i_;
        if (i_ + 1 >= p_.size()) {
            i_ = p_.size();
            return Leaf(PatternNodeKind::kUnknown, begin, i_);
        }
        const wchar_t c = p_[i_ + 1];
        i_ += 2;
        if (c == L'Q')
            return Quoted(begin, inClass);
        if (c == L'x')
            return HexEscape(begin);
        if (IsIn(c, L"dDwWsS"))
            return Leaf(PatternNodeKind::kClassEscape, begin, i_, c);
        if (IsIn(c, L"nrtfea"))
            return Leaf(PatternNodeKind::kUnit, begin, i_, ControlUnit(c));
        if (!inClass && IsIn(c, L"bBAzZKG"))
            return Leaf(PatternNodeKind::kAssertion, begin, i_, c);
        if (!inClass && c >= L'1' && c <= L'9')
            return Leaf(PatternNodeKind::kBackReference, begin, i_,
                        IsDigit(At(i_)) ? 0 : static_cast<uint32_t>(c - L'0'));
        // Other letters and digits have meanings of their own, and so have \< \> \' \` to one
        // library; what stands beyond ASCII, and a NUL, is left alone. Other punctuation, spaces
        // and controls stand for themselves.
        if (IsAsciiAlnum(c) || IsIn(c, L"<>'`") || c >= 0x80 || c == 0)
            return Leaf(PatternNodeKind::kUnknown, begin, i_);
        return Leaf(PatternNodeKind::kUnit, begin, i_, static_cast<uint32_t>(c));
    }

    // \Q...\E, or \Q to the end of the pattern; i_ is past the \Q. Quoting has no meaning the
    // two libraries share within a bracket class.
    uint32_t Quoted(size_t begin, bool inClass) {
        const size_t closing = p_.find(L"\\E", i_);
        const size_t quoted = closing == std::wstring_view::npos ? p_.size() - i_ : closing - i_;
        i_ = closing == std::wstring_view::npos ? p_.size() : closing + 2;
        return Leaf(inClass ? PatternNodeKind::kUnknown : PatternNodeKind::kQuoted, begin, i_,
                    static_cast<uint32_t>(quoted));
    }

    // \x with two hex digits or \x{...}; i_ is past the x. A unit's value above UINT32_MAX - 1
    // reads as that.
    uint32_t HexEscape(size_t begin) {
        const bool braced = At(i_) == L'{';
        const size_t digits = braced ? i_ + 1 : i_;
        size_t digitsEnd = digits;
        uint64_t value = 0;
        while (digitsEnd < p_.size() && IsHexDigit(p_[digitsEnd]) &&
               (braced || digitsEnd < digits + 2)) {
            const wchar_t d = p_[digitsEnd++];
            const uint64_t digit = IsDigit(d) ? d - L'0' : (d | 0x20) - L'a' + 10;
            value = std::min<uint64_t>(value * 16 + digit, UINT32_MAX - 1);
        }
        const bool whole =
            braced ? digitsEnd > digits && At(digitsEnd) == L'}' : digitsEnd == digits + 2;
        if (whole) {
            i_ = braced ? digitsEnd + 1 : digitsEnd;
            return Leaf(PatternNodeKind::kUnit, begin, i_, static_cast<uint32_t>(value));
        }
        i_ = braced ? std::min(p_.find(L'}', begin), p_.size() - 1) + 1 : digitsEnd;
        return Leaf(PatternNodeKind::kUnknown, begin, i_);
    }

    uint32_t Class() {
        const size_t begin = i_++;
        const uint32_t id = Leaf(PatternNodeKind::kClass, begin, begin);
        tree_.nodes_[id].negated = At(i_) == L'^';
        i_ += tree_.nodes_[id].negated;
        const size_t mark = scratch_.size();
        bool first = true;  // a ] first stands for itself
        while (i_ < p_.size() && (p_[i_] != L']' || first)) {
            scratch_.push_back(ClassMember());
            first = false;
        }
        if (i_ >= p_.size()) {  // never closed
            scratch_.resize(mark);
            tree_.nodes_[id] = {.kind = PatternNodeKind::kUnknown, .begin = begin, .end = i_};
            return id;
        }
        tree_.nodes_[id].end = ++i_;
        Adopt(id, mark);
        return id;
    }

    // A member of a bracket class at i_: a unit or a range of them, a class escape or a POSIX
    // class.
    uint32_t ClassMember() {
        const size_t begin = i_;
        const uint32_t low = ClassAtom();
        const bool range = tree_.nodes_[low].kind == PatternNodeKind::kUnit && At(i_) == L'-' &&
                           i_ + 1 < p_.size() && p_[i_ + 1] != L']';
        if (!range)
            return low;
        ++i_;
        const uint32_t high = ClassAtom();
        const bool whole = tree_.nodes_[high].kind == PatternNodeKind::kUnit;
        const uint32_t id =
            Leaf(whole ? PatternNodeKind::kRange : PatternNodeKind::kUnknown, begin, i_);
        if (whole) {
            const size_t mark = scratch_.size();
            scratch_.push_back(low);
            scratch_.push_back(high);
            Adopt(id, mark);
        }
        return id;
    }

    // One unit, class escape or POSIX class of a bracket class, at i_.
    uint32_t ClassAtom() {
        const size_t begin = i_;
        if (p_[i_] == L'[' && At(i_ + 1) == L':') {
            const size_t closing = p_.find(L":]", i_ + 2);
            i_ = closing == std::wstring_view::npos ? p_.size() : closing + 2;
            return Leaf(closing == std::wstring_view::npos ? PatternNodeKind::kUnknown
                                                           : PatternNodeKind::kPosixClass,
                        begin, i_);
        }
        if (p_[i_] == L'[' && (At(i_ + 1) == L'.' || At(i_ + 1) == L'='))
            return Leaf(PatternNodeKind::kUnknown, begin, ++i_);
        if (p_[i_] == L'\\')
            return Escape(true);
        return Leaf(PatternNodeKind::kUnit, begin, ++i_, static_cast<uint32_t>(p_[begin]));
    }

    uint32_t Group() {
        const size_t begin = i_;
        const auto [kind, size] = OpeningAt(p_, i_);
        const size_t opening = kind == GroupKind::kOther ? 2 : size;
        if (kind == GroupKind::kCaselessFlag || kind == GroupKind::kCaseSensitiveFlag) {
            tree_.ignoresCase_ = tree_.ignoresCase_ || kind == GroupKind::kCaselessFlag;
            i_ += opening;
            return Add({.kind = PatternNodeKind::kFlag, .group = kind, .begin = begin, .end = i_});
        }
        if (kind == GroupKind::kVerb) {
            const size_t closing = p_.find(L')', i_);
            i_ = closing == std::wstring_view::npos ? p_.size() : closing + 1;
            return Leaf(closing == std::wstring_view::npos ? PatternNodeKind::kUnknown
                                                           : PatternNodeKind::kVerb,
                        begin, i_);
        }
        if (depth_ >= kMostDepth) {
            i_ = p_.size();
            return Leaf(PatternNodeKind::kUnknown, begin, i_);
        }
        tree_.ignoresCase_ = tree_.ignoresCase_ || kind == GroupKind::kCaseless;
        const uint32_t id = Add({.kind = PatternNodeKind::kGroup, .group = kind, .begin = begin});
        if (kind == GroupKind::kCapture)
            tree_.captures_.push_back(id);
        i_ += opening;
        ++depth_;
        const size_t mark = scratch_.size();
        scratch_.push_back(Alternation(true));
        --depth_;
        i_ += i_ < p_.size();  // the closing ), where there is one
        tree_.nodes_[id].end = i_;
        Adopt(id, mark);
        return id;
    }

    PatternTree& tree_;
    std::wstring_view p_;
    size_t i_ = 0;
    size_t depth_ = 0;
    std::vector<uint32_t> scratch_;  // the children of the nodes being read
};

PatternTree::PatternTree(std::wstring_view pattern) : pattern_(pattern) {
    PatternParser(*this).Run();
}

const PatternNode* PatternTree::CapturingGroup(size_t number) const {
    if (number == 0 || number > captures_.size())
        return nullptr;
    return &nodes_[captures_[number - 1]];
}

}  // namespace tintora
