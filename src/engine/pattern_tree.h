// A rule's regular expression read once into a small syntax tree, for the analyses that decide
// how the rule is searched. The tree models the Perl syntax that both of the engine's libraries
// share; whatever it does not model becomes an unknown node, about which an analysis answers
// as it would for anything at all. Built once, never changed, so threads may share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// What a group is, by how it opens.
enum class GroupKind : uint8_t {
    kCapture,             // (
    kNonCapture,          // (?:
    kAtomic,              // (?>
    kCaseless,            // (?i:
    kCaseSensitive,       // (?-i:
    kLookAhead,           // (?=
    kNegativeLookAhead,   // (?!
    kLookBehind,          // (?<=
    kNegativeLookBehind,  // (?<!
    kCaselessFlag,        // (?i), which holds to the end of the group it stands in
    kCaseSensitiveFlag,   // (?-i)
    kVerb,                // (*
    kOther,               // any other (? opening: named groups, other flags...
};

struct GroupOpening {
    GroupKind kind = GroupKind::kOther;
    size_t size = 0;  // of the opening, flags included; a flag group's whole text; 1 for kOther
};

// How the group at begin (a "(") opens. The one place that reads a group's kind off its text.
GroupOpening OpeningAt(std::wstring_view p, size_t begin);

constexpr bool IsLookAround(GroupKind kind) {
    return kind == GroupKind::kLookAhead || kind == GroupKind::kNegativeLookAhead ||
           kind == GroupKind::kLookBehind || kind == GroupKind::kNegativeLookBehind;
}
constexpr bool IsFlag(GroupKind kind) {
    return kind == GroupKind::kCaselessFlag || kind == GroupKind::kCaseSensitiveFlag;
}

enum class PatternNodeKind : uint8_t {
    kAlternation,    // its branches, each a kSequence; the whole pattern is one
    kSequence,       // its items in turn
    kUnit,           // one unit (value), written as itself or escaped
    kAnyUnit,        // .
    kClassEscape,    // \d \D \w \W \s \S (letter in value)
    kClass,          // [...], negated or not: its members are units, ranges, class escapes and
                     // POSIX classes
    kRange,          // a-z in a class: two kUnit children
    kPosixClass,     // [:alpha:] in a class
    kQuoted,         // \Q...\E: the value units after the \Q, taken as they are (a repeat after
                     // it repeats the last of them, but stands around the whole node)
    kAssertion,      // ^ $ \b \B \A \z \Z \G \K (the character in value)
    kBackReference,  // \1 to \9 (value); value 0 where a digit follows, which the libraries read
                     // differently
    kGroup,          // a group of any kind but a flag or a verb: one kAlternation child (for
                     // kOther, read from after its "(?" for its extent only)
    kFlag,           // (?i) or (?-i)
    kVerb,           // (*SKIP), (*F), ...
    kRepeat,         // one child repeated from least to most times
    kUnknown,        // anything else: read no further
};

struct PatternNode {
    static constexpr uint32_t kUnbounded = UINT32_MAX;

    PatternNodeKind kind = PatternNodeKind::kUnknown;
    GroupKind group = GroupKind::kCapture;  // of a kGroup or kFlag
    bool negated = false;                   // of a kClass
    bool lazy = false;                      // of a kRepeat: ? after it
    bool possessive = false;                // of a kRepeat: + after it
    uint32_t value = 0;                     // see the kinds
    uint32_t least = 0;                     // of a kRepeat
    uint32_t most = 0;                      // of a kRepeat; kUnbounded for * + {n,}
    size_t begin = 0;                       // the node's text in the pattern, its repeat included
    size_t end = 0;
    uint32_t firstChild = 0;  // into the tree's list of children
    uint32_t childCount = 0;
};

class PatternTree {
  public:
    explicit PatternTree(std::wstring_view pattern);

    // The whole pattern: a kAlternation.
    const PatternNode& Root() const { return nodes_.front(); }
    std::wstring_view Pattern() const { return pattern_; }
    std::wstring_view Text(const PatternNode& node) const {
        return std::wstring_view(pattern_).substr(node.begin, node.end - node.begin);
    }
    // Whether some part of the pattern ignores case: a (?i: group or a (?i) flag.
    bool IgnoresCase() const { return ignoresCase_; }

    class Children;
    Children ChildrenOf(const PatternNode& node) const;
    const PatternNode& Child(const PatternNode& node, size_t index) const {
        return nodes_[children_[node.firstChild + index]];
    }
    // The number-th capturing group, counted by where they open; nullptr when there is none.
    const PatternNode* CapturingGroup(size_t number) const;

  private:
    friend class PatternParser;

    std::wstring pattern_;
    std::vector<PatternNode> nodes_;
    std::vector<uint32_t> children_;
    std::vector<uint32_t> captures_;  // the capturing groups' nodes, by number from 1
    bool ignoresCase_ = false;
};

// The children of a node in order, as nodes.
class PatternTree::Children {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PatternNode;
        using difference_type = std::ptrdiff_t;
        using pointer = const PatternNode*;
        using reference = const PatternNode&;

        Iterator() = default;
        Iterator(const PatternTree* tree, const uint32_t* id) : tree_(tree), id_(id) {}
        const PatternNode& operator*() const { return tree_->nodes_[*id_]; }
        const PatternNode* operator->() const { return &**this; }
        Iterator& operator++() {
            ++id_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++id_;
            return before;
        }
        bool operator==(const Iterator& other) const { return id_ == other.id_; }

      private:
        const PatternTree* tree_ = nullptr;
        const uint32_t* id_ = nullptr;
    };

    Children(const PatternTree* tree, const uint32_t* first, size_t count)
        : tree_(tree), first_(first), count_(count) {}
    Iterator begin() const { return {tree_, first_}; }
    Iterator end() const { return {tree_, first_ + count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

  private:
    const PatternTree* tree_;
    const uint32_t* first_;
    size_t count_;
};

inline PatternTree::Children PatternTree::ChildrenOf(const PatternNode& node) const {
    return {this, children_.data() + node.firstChild, node.childCount};
}

}  // namespace tintora
