// KSyntaxHighlighting's rules are small matchers (a character, a string, a keyword list, a
// regular expression) with an item style and a context switch; each becomes a regular
// expression in a state.
#include "import/kate_reader.h"

#include <functional>
#include <map>

#include "import/pattern_text.h"
#include "import/reader_text.h"
#include "import/token_roles.h"

namespace tintora::import {
namespace {

using Lists = std::map<std::string, std::vector<std::string>>;

// What ReadRule needs from outside the rule. lists is a reference, so the map must outlive the
// context; itemRoles maps the name of an itemData to its role.
struct KateContext {
    const Lists& lists;
    std::map<std::string, Role> itemRoles;
    bool keywordsIgnoreCase = false;
};

// Empty parts are dropped, so *.c;;*.h; gives *.c and *.h, and an empty text gives nothing. min
// turns the npos after the last separator into the length, which takes the last part and then ends
// the loop.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Flag(const XmlElement& element, const std::string& attribute) {
    const std::string value = element.Attribute(attribute);
    return value == "true" || value == "1";
}

// "#stay", "#pop#pop", "#pop!name", "name", "name##Other".
std::optional<std::string> ReadSwitch(const std::string& target, StateMove& move) {
    // The result is the text of a loss, not an error. For #pop#pop!name two rounds count two pops
    // and leave !name, so name is pushed after them; for #pop nothing is left and only the pop
    // stays.
    std::string rest = target;
    while (rest.starts_with("#pop")) {
        ++move.pops;
        rest.erase(0, 4);
    }
    if (rest.starts_with("!"))
        rest.erase(0, 1);
    if (rest == "#stay" || rest.empty())
        return std::nullopt;
    // A state of another definition cannot be entered here, so move.push stays empty; pops counted
    // before it are kept.
    if (rest.find("##") != std::string::npos)
        return "switches to another definition (" + rest + ")";
    move.push = rest;
    return std::nullopt;
}

// The words if and else give \b(?:if|else)\b. Each word is escaped, so a special character in it
// stands for itself, and the group does not capture.
std::string KeywordPattern(const std::vector<std::string>& words, bool ignoreCase) {
    std::string alternatives;
    for (const std::string& word : words)
        alternatives += (alternatives.empty() ? "" : "|") + EscapedLiteral(word);
    return std::string(ignoreCase ? "\\b(?i:" : "\\b(?:") + alternatives + ")\\b";
}

// The regular expression of one matcher; nullopt when the matcher is unknown.
std::optional<std::string> MatcherPattern(const XmlElement& rule, const KateContext& context,
                                          std::string& loss) {
    const std::string& kind = rule.name;
    const std::string text = rule.Attribute("String");
    const std::string first = rule.Attribute("char"), second = rule.Attribute("char1");
    const bool ignoreCase = Flag(rule, "insensitive");
    // The flag sits in a group of its own that does not capture, so it ends with this pattern and
    // adds no group number.
    const auto maybeCaseless = [&](std::string pattern) {
        return ignoreCase ? "(?i:" + pattern + ")" : pattern;
    };
    if (kind == "DetectChar")
        return EscapedLiteral(first);
    if (kind == "Detect2Chars")
        return EscapedLiteral(first + second);
    if (kind == "AnyChar")
        return "[" + EscapedInClass(text) + "]";
    if (kind == "StringDetect")
        return maybeCaseless(EscapedLiteral(text));
    if (kind == "WordDetect")
        return "\\b" + maybeCaseless(EscapedLiteral(text)) + "\\b";
    if (kind == "RegExpr") {
        // Both cases still give a pattern, only one that may match differently, so they are noted
        // in loss rather than refused.
        if (Flag(rule, "dynamic"))
            loss = "a dynamic delimiter (%N in a pattern) is taken literally";
        if (Flag(rule, "minimal"))
            loss = "minimal matching of a pattern is not carried over";
        return maybeCaseless(text);
    }
    if (kind == "keyword") {
        // Whether case counts is taken from the keywords element of the whole definition, through
        // context. A list that does not exist gives nullopt, which ReadRule turns into an error.
        const auto list = context.lists.find(text);
        if (list == context.lists.end())
            return std::nullopt;
        return KeywordPattern(list->second, context.keywordsIgnoreCase);
    }
    // With < and > this gives <[^>\n]*>: the class leaves out the closing character, so the match
    // ends at the first one, and the line end, so it stays within one line.
    if (kind == "RangeDetect")
        return EscapedLiteral(first) + "[^" + EscapedInClass(second) + "\\n]*" +
               EscapedLiteral(second);
    // Matchers whose pattern does not depend on attributes. Float needs a point or an exponent, so
    // 1.5 and 1e5 match and 12 is left to Int; HlCOct needs a digit after the 0, so a lone 0 is
    // left to Int as well.
    static const std::map<std::string, std::string> kFixed{
        {"Int", R"(\b\d+\b)"},
        {"Float", R"(\b(?:\d+\.\d*|\.\d+)(?:[eE][+-]?\d+)?|\b\d+[eE][+-]?\d+)"},
        {"HlCOct", R"(\b0[0-7]+\b)"},
        {"HlCHex", R"(\b0[xX][\da-fA-F]+\b)"},
        {"HlCStringChar", R"(\\(?:[abefnrtv"'?\\]|x[\da-fA-F]+|[0-7]{1,3}))"},
        {"HlCChar", R"('(?:\\(?:[abefnrtv"'?\\]|x[\da-fA-F]+|[0-7]{1,3})|[^'\\])')"},
        {"LineContinue", R"(\\$)"},
        {"DetectSpaces", R"([ \t]+)"},
        {"DetectIdentifier", R"([A-Za-z_]\w*)"},
    };
    const auto fixed = kFixed.find(kind);
    if (fixed == kFixed.end())
        return std::nullopt;
    return fixed->second;
}

std::variant<DefinitionRule, ReadError> ReadRule(const XmlElement& element,
                                                 const KateContext& context,
                                                 std::vector<Loss>& losses) {
    DefinitionRule rule;
    rule.line = element.line;
    // An include gives a rule with an empty pattern and no move. For another definition the
    // include stays empty too, and the loss says so.
    if (element.name == "IncludeRules") {
        const std::string target = element.Attribute("context");
        if (target.find("##") != std::string::npos)
            losses.push_back(
                {element.line, "rules of another definition (" + target + ") are not included"});
        else
            rule.include = target;
        return rule;
    }
    std::string loss;
    std::optional<std::string> pattern = MatcherPattern(element, context, loss);
    if (!pattern)
        return ReadError{element.line, "unknown rule <" + element.name + ">"};
    if (!loss.empty())
        losses.push_back({element.line, loss});
    // The lookahead is wrapped first and an anchor put in front of it, as in ^(?=...). The text
    // inside is tested but not consumed, so it is still there for the next match.
    if (Flag(element, "lookAhead"))
        *pattern = "(?=" + *pattern + ")";
    if (element.Attribute("column") == "0")
        *pattern = "^" + *pattern;
    else if (Flag(element, "firstNonSpace"))
        *pattern = "^[ \\t]*" + *pattern;
    rule.pattern = *pattern;
    // An attribute that names no itemData leaves the match without a role; it is not an error.
    const auto role = context.itemRoles.find(element.Attribute("attribute"));
    rule.role = role == context.itemRoles.end() ? Role::None : role->second;
    if (auto switchLoss = ReadSwitch(element.Attribute("context"), rule.move))
        losses.push_back({element.line, *switchLoss});
    return rule;
}

Lists ReadLists(const XmlElement& highlighting) {
    Lists lists;
    for (const XmlElement* list : highlighting.Children("list")) {
        // Asking for the entry creates it, so a list without items is still found by a keyword
        // rule.
        auto& words = lists[list->Attribute("name")];
        for (const auto& item : list->children) {
            if (item->name == "item")
                words.push_back(Trimmed(item->text));
        }
    }
    // A list may include another; a second pass takes the includes that are already whole.
    for (const XmlElement* list : highlighting.Children("list")) {
        for (const XmlElement* include : list->Children("include")) {
            // Both references stay valid although operator[] may insert, because a std::map does
            // not move its elements.
            const auto& included = lists[Trimmed(include->text)];
            auto& words = lists[list->Attribute("name")];
            words.insert(words.end(), included.begin(), included.end());
        }
    }
    return lists;
}

std::map<std::string, Role> ReadItemRoles(const XmlElement& highlighting) {
    std::map<std::string, Role> roles;
    if (const XmlElement* items = highlighting.Child("itemDatas")) {
        // A style number that RoleOfKateStyle does not know gives no role instead of an error.
        for (const XmlElement* item : items->Children("itemData"))
            roles[item->Attribute("name")] =
                RoleOfKateStyle(item->Attribute("defStyleNum")).value_or(Role::None);
    }
    return roles;
}

void ReadHeader(const XmlElement& language, Definition& definition) {
    definition.name = language.Attribute("name");
    definition.key = definition.name;
    definition.source = "KSyntaxHighlighting";
    definition.licence = language.Attribute("license");
    for (const std::string& glob : SplitOn(language.Attribute("extensions"), ';'))
        AddFileName(glob, definition.fileNames);
}

}  // namespace

ReadResult ReadKateSyntax(const XmlElement& language, std::vector<Loss>& losses) {
    Definition definition;
    ReadHeader(language, definition);
    const XmlElement* highlighting = language.Child("highlighting");
    const XmlElement* contexts = highlighting ? highlighting->Child("contexts") : nullptr;
    // An empty contexts element must be refused here, since the start state is its first child and
    // front() needs one.
    if (!contexts || contexts->children.empty())
        return ReadError{language.line, "<language> has no <highlighting><contexts>"};
    // The lists and roles must be complete before the contexts are read, because ReadRule looks
    // them up while it builds the rules.
    const Lists lists = ReadLists(*highlighting);
    KateContext context{lists, ReadItemRoles(*highlighting), false};
    if (const XmlElement* general = language.Child("general")) {
        // Keywords heed case unless casesensitive is 0 or false.
        if (const XmlElement* keywords = general->Child("keywords"))
            context.keywordsIgnoreCase = keywords->Attribute("casesensitive") == "0" ||
                                         keywords->Attribute("casesensitive") == "false";
    }
    definition.startState = contexts->children.front()->Attribute("name");
    for (const auto& element : contexts->children) {
        DefinitionState state{element->Attribute("name"), {}, false, element->line};
        const auto textRole = context.itemRoles.find(element->Attribute("attribute"));
        state.textRole = textRole == context.itemRoles.end() ? Role::None : textRole->second;
        state.endsAtLineEnd = element->Attribute("lineEndContext").starts_with("#pop");
        for (const auto& ruleElement : element->children) {
            auto rule = ReadRule(*ruleElement, context, losses);
            if (auto* error = std::get_if<ReadError>(&rule))
                return *error;
            state.rules.push_back(std::move(std::get<DefinitionRule>(rule)));
        }
        // When two contexts have the same name, the later one replaces the earlier.
        definition.states[state.name] = std::move(state);
    }
    return definition;
}

}  // namespace tintora::import
