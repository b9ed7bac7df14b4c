// Token types are matched by their longest known prefix: LiteralStringDouble is a string
// because LiteralString is, NameBuiltinPseudo a built-in because NameBuiltin is.
#include "import/token_roles.h"

#include <array>
#include <utility>

namespace tintora::import {
namespace {

using Entry = std::pair<std::string_view, Role>;

// Longer prefixes first.
constexpr std::array kChromaPrefixes{
    Entry{"KeywordConstant", Role::Constant},
    Entry{"KeywordType", Role::Type},
    Entry{"Keyword", Role::Keyword},
    Entry{"NameBuiltin", Role::Builtin},
    Entry{"NameDecorator", Role::Attribute},
    Entry{"NameVariable", Role::Variable},
    Entry{"NameTag", Role::Tag},
    Entry{"Name", Role::None},
    Entry{"CommentPreproc", Role::Preprocessor},
    Entry{"CommentSpecial", Role::Documentation},
    Entry{"Comment", Role::Comment},
    Entry{"LiteralStringDoc", Role::Documentation},
    Entry{"LiteralStringRegex", Role::Regex},
    Entry{"LiteralStringEscape", Role::Escape},
    Entry{"LiteralStringInterpol", Role::Escape},
    Entry{"LiteralString", Role::String},
    Entry{"LiteralNumber", Role::Number},
    Entry{"LiteralDate", Role::Number},
    Entry{"Literal", Role::None},
    Entry{"GenericHeading", Role::Heading},
    Entry{"GenericSubheading", Role::Heading},
    Entry{"GenericInserted", Role::Inserted},
    Entry{"GenericDeleted", Role::Deleted},
    Entry{"GenericEmph", Role::Emphasis},
    Entry{"GenericStrong", Role::Strong},
    Entry{"Generic", Role::None},
    Entry{"Operator", Role::None},
    Entry{"Punctuation", Role::None},
    Entry{"Text", Role::None},
    Entry{"Whitespace", Role::None},
    Entry{"Error", Role::None},
    Entry{"Other", Role::None},
    Entry{"Ignore", Role::None},
    Entry{"None", Role::None},
};

// Looked up by the whole name, unlike the table above, so the order of these entries does not
// matter. A style listed with Role::None is known but left unpainted.
constexpr std::array kKateStyles{
    Entry{"dsNormal", Role::None},
    Entry{"dsKeyword", Role::Keyword},
    Entry{"dsControlFlow", Role::Keyword},
    Entry{"dsDataType", Role::Type},
    Entry{"dsBuiltIn", Role::Builtin},
    Entry{"dsConstant", Role::Constant},
    Entry{"dsVariable", Role::Variable},
    Entry{"dsFunction", Role::None},
    Entry{"dsOperator", Role::None},
    Entry{"dsComment", Role::Comment},
    Entry{"dsDocumentation", Role::Documentation},
    Entry{"dsRegionMarker", Role::Comment},
    Entry{"dsCommentVar", Role::Comment},
    Entry{"dsAlert", Role::Comment},
    Entry{"dsString", Role::String},
    Entry{"dsChar", Role::String},
    Entry{"dsVerbatimString", Role::String},
    Entry{"dsSpecialString", Role::String},
    Entry{"dsSpecialChar", Role::Escape},
    Entry{"dsDecVal", Role::Number},
    Entry{"dsBaseN", Role::Number},
    Entry{"dsFloat", Role::Number},
    Entry{"dsPreprocessor", Role::Preprocessor},
    Entry{"dsImport", Role::Preprocessor},
    Entry{"dsAttribute", Role::Attribute},
    Entry{"dsAnnotation", Role::Attribute},
    Entry{"dsExtension", Role::None},
    Entry{"dsOthers", Role::None},
    Entry{"dsInformation", Role::Comment},
    Entry{"dsWarning", Role::Comment},
    Entry{"dsError", Role::None},
};

}  // namespace

// Takes the first entry whose text begins the type, so the table's order decides. KeywordTypeX
// would meet KeywordType before Keyword and give Type; NameFunction passes the longer Name entries
// and ends at Name, which gives Role::None.
std::optional<Role> RoleOfChromaToken(std::string_view type) {
    for (const auto& [prefix, role] : kChromaPrefixes) {
        // A plain character prefix, case included: nothing checks that a new word starts behind
        // it. An entry placed after a shorter prefix of itself would never be reached.
        if (type.starts_with(prefix))
            return role;
    }
    // Differs from Role::None, which says that the type is known and has no colour. An empty type
    // ends up here too, since no entry is empty.
    return std::nullopt;
}

// Wants the exact spelling with its ds prefix: dsString gives String, while String or dsStrings
// gives nullopt.
std::optional<Role> RoleOfKateStyle(std::string_view style) {
    for (const auto& [name, role] : kKateStyles) {
        if (style == name)
            return role;
    }
    // Kept apart from Role::None so that a caller can tell a misspelt style from one that is meant
    // to stay unpainted.
    return std::nullopt;
}

}  // namespace tintora::import
