// What a rule paints, named so that a theme can give it its look: one small fixed set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintora {

// None: the rule names no role and keeps its own colours under a theme.
enum class Role : uint8_t {
    None,
    Text,           // plain text, and rules that repaint a name plain
    Keyword,        // reserved words
    Control,        // control flow (if, return, goto)
    Type,           // types and predeclared names
    Builtin,        // built-in functions and objects
    Constant,       // true, false, null and named constants
    Variable,       // $name, @var, lifetimes, self
    Operator,       // operators and punctuation
    Preprocessor,   // #include, #define, directives
    Attribute,      // annotations, attributes, decorators
    Comment,        // comments
    Documentation,  // doc comments
    Disabled,       // #if 0 blocks
    String,         // strings, characters, here-documents
    Escape,         // escapes and interpolations inside strings
    Regex,          // regular-expression literals
    Number,         // numbers and dates
    Tag,            // mark-up tags and their attributes
    Heading,        // section headings, diff hunk headers
    Emphasis,       // emphasised text
    Strong,         // strongly emphasised text
    Inserted,       // added lines
    Deleted,        // removed lines
};

inline constexpr size_t kRoleCount = static_cast<size_t>(Role::Deleted) + 1;

// The name a words file or theme uses for a role ("keyword", "doc", ...); empty for None.
std::string_view RoleName(Role role);
// The role of a name; nullopt for a name that is no role.
std::optional<Role> RoleOfName(std::string_view name);
// Where a theme that does not style a role looks next; Text for the top roles, None for Text.
Role ParentRole(Role role);

}  // namespace tintora
