// Reading patterns into their syntax tree.
#include "engine/pattern_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace tintora {
namespace {

// Declared ahead because Joined calls Shape for each child while Shape calls Joined for nodes with
// children; the two walk down the tree together.
std::wstring Shape(const PatternTree& tree, const PatternNode& node);

// The separator goes in only once joined holds some text. For ab|c| the last branch is empty but
// still gets its bar, as "a b" and "c" stand before it: a b|c|.
std::wstring Joined(const PatternTree& tree, const PatternNode& node, std::wstring_view between) {
    std::wstring joined;
    for (const PatternNode& child : tree.ChildrenOf(node))
        joined += (joined.empty() ? L"" : std::wstring(between)) + Shape(tree, child);
    return joined;
}

// A space is written as #20 and not as itself, because a plain space separates the members of a
// sequence in the output. Likewise \n becomes #A and \x{3A9} becomes #3A9, while \x41 is printable
// and comes out as A.
std::wstring Unit(uint32_t value) {
    if (value > L' ' && value < 0x7F)
        return std::wstring(1, static_cast<wchar_t>(value));
    // The longest result is # with eight hex digits and the closing NUL, ten characters in all, so
    // 16 are enough for any 32-bit value.
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%X", value);
    return std::wstring(hex, hex + std::char_traits<char>::length(hex));
}

// A group's kind as a short name, in the order of GroupKind.
std::wstring GroupName(GroupKind kind) {
    // The kind is used as an index without a check, so a kind added to GroupKind needs its name
    // here at the same position; a value past the last entry would read beyond the array.
    static const wchar_t* const kNames[] = {L"cap", L"nc", L"atomic", L"i",   L"-i", L"=",    L"!",
                                            L"<=",  L"<!", L"?i",     L"?-i", L"*",  L"other"};
    return kNames[static_cast<size_t>(kind)];
}

// Both limits are spelled out whichever form the pattern used, so d{2} gives {2,2} and c?+ gives
// {0,1}+. A repeat without an upper limit leaves the second place empty: b+? gives {1,}?.
std::wstring Bounds(const PatternNode& repeat) {
    const std::wstring most =
        repeat.most == PatternNode::kUnbounded ? L"" : std::to_wstring(repeat.most);
    return L"{" + std::to_wstring(repeat.least) + L"," + most + L"}" + (repeat.lazy ? L"?" : L"") +
           (repeat.possessive ? L"+" : L"");
}

// The tree as text: sequences joined by spaces, branches by |, units as themselves (#hex when
// not printable), groups as kind(...), repeats as {least,most}, unknown nodes as ?<text>.
std::wstring Shape(const PatternTree& tree, const PatternNode& node) {
    // Cases that build their text from children show how the pattern was understood, and those
    // that copy tree.Text show only which part of the pattern the node covers.
    switch (node.kind) {
        case PatternNodeKind::kAlternation:
            return Joined(tree, node, L"|");
        case PatternNodeKind::kSequence:
            return Joined(tree, node, L" ");
        case PatternNodeKind::kUnit:
            return Unit(node.value);
        case PatternNodeKind::kClass:
            return (node.negated ? L"[^" : L"[") + Joined(tree, node, L" ") + L"]";
        // The children are the two ends, already read into units, so [\x41-Z] comes out as [A-Z].
        case PatternNodeKind::kRange:
            return Joined(tree, node, L"-");
        // The node's text includes the opening \Q, which the 2 skips, and value is the count of
        // quoted units. \Qa.b\E takes three units from there, a.b, so a closing \E is left out and
        // \Qc without one works the same way.
        case PatternNodeKind::kQuoted:
            return L"Q\"" + std::wstring(tree.Text(node).substr(2, node.value)) + L"\"";
        case PatternNodeKind::kBackReference:
            return L"ref" + std::to_wstring(node.value);
        case PatternNodeKind::kGroup:
            return GroupName(node.group) + L"(" + Joined(tree, node, L"") + L")";
        // The repeated node comes first, then its limits: (ab)* gives cap(a b){0,}.
        case PatternNodeKind::kRepeat:
            return Joined(tree, node, L"") + Bounds(node);
        // The marks keep text that was not understood from passing for units: a lone * that
        // repeats nothing shows as ?<*>, and an unclosed class is one such node, ?<[abc>.
        case PatternNodeKind::kUnknown:
            return L"?<" + std::wstring(tree.Text(node)) + L">";
        default:  // ., class escapes, POSIX classes, assertions, flags and verbs: their text
            return std::wstring(tree.Text(node));
    }
}

TEST(PatternTreeTest, ReadsEachConstructIntoItsNode) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* shape;
    };
    // Raw strings keep the backslashes of a pattern as they are, while the shapes are ordinary
    // strings and double theirs.
    const Case cases[] = {
        {L"", L""},
        {L"ab|c|", L"a b|c|"},
        {LR"(a.\d\W\n\t\x41\x{3A9}\.\ )", L"a . \\d \\W #A #9 A #3A9 . #20"},
        {LR"(^\b\B\A\z\Z\G\K$)", L"^ \\b \\B \\A \\z \\Z \\G \\K $"},
        // Classes: escapes inside, a ] first, ranges and where a minus stands for itself.
        {LR"([a-z_\d\]\\-])", L"[a-z _ \\d ] \\ -]"},
        {LR"([]a])", L"[] a]"},
        {LR"([^]])", L"[^]]"},
        {LR"([-a][a-][\x41-Z][a-c-e])", L"[- a] [a -] [A-Z] [a-c - e]"},
        {LR"([[:alpha:]x][.])", L"[[:alpha:] x] [.]"},
        {LR"([a-\d][[.a.]])", L"[?<a-\\d>] [?<[> . a .] ]"},
        // Groups of every kind, nested.
        {LR"((a(?:b(?>c)))(?i:d)(?-i:e))", L"cap(a nc(b atomic(c))) i(d) -i(e)"},
        {LR"((?=a)(?!b)(?<=c)(?<!d))", L"=(a) !(b) <=(c) <!(d)"},
        {LR"((?i)a(?-i)b)", L"(?i) a (?-i) b"},
        {LR"((?<name>a)b)", L"other(< n a m e > a) b"},
        {LR"((?>--.*?$)(*SKIP)(*F)|x)", L"atomic(- - .{0,}? $) (*SKIP) (*F)|x"},
        // Repeats: greedy, lazy, possessive, braces; braces of other forms are no repeat.
        {LR"(a*b+?c?+d{2}e{2,}f{2,5}?)", L"a{0,} b{1,}? c{0,1}+ d{2,2} e{2,} f{2,5}?"},
        {LR"(a{,3}b{x}c{)", L"a ?<{,3}> b ?<{x}> c ?<{>"},
        {LR"((ab)*(?:c|d)+)", L"cap(a b){0,} nc(c|d){1,}"},
        {LR"(a**)", L"a{0,} ?<*>"},
        {LR"(*a|+)", L"?<*> a|?<+>"},
        // Back-references and quoting.
        {LR"((a)\1\10)", L"cap(a) ref1 ref0 0"},
        {LR"(\Qa.b\E+\Qc)", L"Q\"a.b\"{1,} Q\"c\""},
        {LR"(\Qa.b\Ec+)", L"Q\"a.b\" c{1,}"},
        // What the tree does not model, or what is not whole.
        {LR"(\p\<\é\0a\)", L"?<\\p> ?<\\<> ?<\\é> ?<\\0> a ?<\\>"},
        {LR"(\x4\x{zz}a)", L"?<\\x4> ?<\\x{zz}> a"},
        {LR"([abc)", L"?<[abc>"},
        {LR"(a)b)", L"a ?<)> b"},
        {LR"((a|b)", L"cap(a|b)"},
        {LR"(a(*SKIP)", L"a ?<(*SKIP>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        const PatternTree tree(c.pattern);
        EXPECT_EQ(Shape(tree, tree.Root()), c.shape);
        // The root must reach the end of the pattern even when it is malformed. In a)b) the stray
        // parentheses become unknown nodes and reading goes on, instead of stopping at the first
        // one.
        EXPECT_EQ(tree.Root().end, std::wstring_view(c.pattern).size());
    }
}

TEST(PatternTreeTest, KnowsCaseAndCapturingGroups) {
    // Groups are numbered by their opening parentheses, and (?: and (?i: take no number, so (a) is
    // 1, (b) is 2 and (d) is 3. The flag group sits inside a branch of another group and must
    // still be noticed.
    const PatternTree tree(LR"((a)(?:(b)|(?i:c))(d))");
    EXPECT_TRUE(tree.IgnoresCase());
    // The next line dereferences the group, so a null here has to end the test.
    ASSERT_NE(tree.CapturingGroup(2), nullptr);
    EXPECT_EQ(tree.Text(*tree.CapturingGroup(2)), L"(b)");
    EXPECT_EQ(tree.Text(*tree.CapturingGroup(3)), L"(d)");
    EXPECT_EQ(tree.CapturingGroup(4), nullptr);
    // Number 0 names no group, just like a number past the last one.
    EXPECT_EQ(tree.CapturingGroup(0), nullptr);
    // Neither (?i) here is a flag: the first stands inside a class, and the second follows an
    // escaped parenthesis.
    EXPECT_FALSE(PatternTree(LR"([(?i)]\(?i)").IgnoresCase());
}

TEST(PatternTreeTest, StopsReadingGroupsNestedTooDeep) {
    // The nesting is far deeper than a recursive reader could be expected to follow on an ordinary
    // stack.
    const std::wstring deep = std::wstring(100000, L'(') + L"a" + std::wstring(100000, L')');
    const PatternTree tree(deep);
    EXPECT_EQ(tree.Root().end, deep.size());
    // Past the depth limit the remaining groups are kept as the text of one unknown node, which
    // therefore begins with a run of parentheses. This also bounds the recursion of Shape, which
    // goes only as deep as the tree.
    EXPECT_NE(Shape(tree, tree.Root()).find(L"?<((("), std::wstring::npos);
}

}  // namespace
}  // namespace tintora
