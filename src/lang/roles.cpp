// The role names and the fallback from a role to its parent.
#include "lang/roles.h"

#include <algorithm>

namespace tintora {
namespace {

// Maps each role to its words-file name and its parent through one constant table that the enum
// value indexes directly. Name and parent lookups are plain indexing, while the way back from a
// name is a search whose position is the role. The rows must therefore stay in enum order.
struct RoleEntry {
    std::string_view name;
    Role parent;
};

// Indexed by Role.
constexpr std::array<RoleEntry, kRoleCount> kRoles{{
    {"", Role::None},
    {"text", Role::None},
    {"keyword", Role::Text},
    {"control", Role::Keyword},
    {"type", Role::Keyword},
    {"builtin", Role::Type},
    {"constant", Role::Keyword},
    {"variable", Role::Text},
    {"operator", Role::Text},
    {"preprocessor", Role::Keyword},
    {"attribute", Role::Preprocessor},
    {"comment", Role::Text},
    {"doc", Role::Comment},
    {"disabled", Role::Comment},
    {"string", Role::Text},
    {"escape", Role::String},
    {"regex", Role::String},
    {"number", Role::Text},
    {"tag", Role::Keyword},
    {"heading", Role::Keyword},
    {"emphasis", Role::Text},
    {"strong", Role::Text},
    {"inserted", Role::Text},
    {"deleted", Role::Text},
}};

}  // namespace

std::string_view RoleName(Role role) {
    return kRoles[static_cast<size_t>(role)].name;
}

std::optional<Role> RoleOfName(std::string_view name) {
    // Starts at row 1 so that an empty name finds nothing instead of None. "doc", in row 12, comes
    // back as Role::Documentation.
    const auto found = std::find_if(kRoles.begin() + 1, kRoles.end(),
                                    [&](const RoleEntry& entry) { return entry.name == name; });
    if (found == kRoles.end())
        return std::nullopt;
    return static_cast<Role>(found - kRoles.begin());
}

Role ParentRole(Role role) {
    return kRoles[static_cast<size_t>(role)].parent;
}

}  // namespace tintora
