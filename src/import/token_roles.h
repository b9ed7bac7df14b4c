// The roles that the token types of chroma and the default styles of KSyntaxHighlighting
// stand for.
#pragma once

#include <optional>
#include <string_view>

#include "lang/roles.h"

namespace tintora::import {

// nullopt: not a token type chroma knows.
std::optional<Role> RoleOfChromaToken(std::string_view type);
// nullopt: not a default style KSyntaxHighlighting knows.
std::optional<Role> RoleOfKateStyle(std::string_view style);

}  // namespace tintora::import
