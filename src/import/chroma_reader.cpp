// chroma's rules are Go regular expressions with a token type (or one per group) and a
// state move; they carry over nearly one to one.
#include "import/chroma_reader.h"

#include <boost/regex.hpp>

#include "import/reader_text.h"
#include "import/token_roles.h"

namespace tintora::import {
namespace {

// A missing element counts as false, so an option the config leaves out is off. After trimming
// only the exact word true turns it on: True or 1 does not.
bool IsTrue(const XmlElement* element) {
    return element && Trimmed(element->text) == "true";
}

// The programs of an analyser pattern such as ^#!.*/bin/(?:env |)(?:bash|zsh|sh).
void TakeInterpreters(const XmlElement& config, Definition& definition) {
    const XmlElement* analyse = config.Child("analyse");
    if (!analyse)
        return;
    static const boost::regex lastGroup(R"(\(\?:([\w.+|-]+)\)[^(]*$)");
    for (const XmlElement* regex : analyse->Children("regex")) {
        const std::string pattern = regex->Attribute("pattern");
        boost::smatch group;
        if (pattern.find("#!") == std::string::npos ||
            !boost::regex_search(pattern, group, lastGroup))
            continue;
        const std::string names = group[1].str();
        for (size_t start = 0; start <= names.size();) {
            // Past the last bar find gives npos, which min brings down to the length, so the last
            // name is taken too; start then becomes the length plus one and ends the loop. Empty
            // names, as in bash||sh, are skipped.
            const size_t bar = std::min(names.find('|', start), names.size());
            if (bar > start)
                definition.interpreters.push_back(names.substr(start, bar - start));
            start = bar + 1;
        }
    }
}

std::optional<ReadError> ReadConfig(const XmlElement& config, Definition& definition) {
    const XmlElement* name = config.Child("name");
    if (!name)
        return ReadError{config.line, "<config> has no <name>"};
    definition.name = Trimmed(name->text);
    const auto aliases = config.Children("alias");
    // The key: the alias that spells the name, else the first.
    definition.key = aliases.empty() ? definition.name : Trimmed(aliases.front()->text);
    for (const XmlElement* alias : aliases) {
        std::string spelled;
        // With the name Bash and the aliases sh and bash the key is first sh, then bash. The cast
        // is needed because tolower is undefined for a negative char.
        for (const char c : definition.name)
            spelled += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (Trimmed(alias->text) == spelled)
            definition.key = spelled;
    }
    for (const XmlElement* fileName : config.Children("filename"))
        AddFileName(Trimmed(fileName->text), definition.fileNames);
    TakeInterpreters(config, definition);
    definition.ignoresCase = IsTrue(config.Child("case_insensitive"));
    definition.dotMatchesLineEnd = IsTrue(config.Child("dot_all"));
    return std::nullopt;
}

// An unknown token type ends the whole read with an error at its line; role is written only when
// the type is known.
std::optional<ReadError> TokenRole(const XmlElement& token, Role& role) {
    const auto found = RoleOfChromaToken(token.Attribute("type"));
    if (!found)
        return ReadError{token.line, "unknown token type \"" + token.Attribute("type") + "\""};
    role = *found;
    return std::nullopt;
}

// One child of <rule>: what it paints or where it moves.
std::optional<ReadError> ReadRulePart(const XmlElement& part, DefinitionRule& rule) {
    // ReadState calls this once per child and the results add up in one rule, so a token followed
    // by a push gives both a role and a move.
    if (part.name == "token")
        return TokenRole(part, rule.role);
    if (part.name == "bygroups") {
        for (const auto& token : part.children) {
            // A child that is not a token still takes its place with no role, so that later roles
            // stay at the index of their capture group: token, using, token gives three entries.
            Role role = Role::None;
            if (token->name == "token") {
                if (auto error = TokenRole(*token, role))
                    return error;
            }
            rule.groupRoles.push_back(role);
        }
        return std::nullopt;
    }
    if (part.name == "push") {
        const std::string state = part.Attribute("state");
        // A push of #pop leaves a state instead of entering one. ReadDefinitionText turns a push
        // of #pop and then string into two elements, which together give pops 1 and push string.
        if (state == "#pop")
            ++rule.move.pops;
        else if (state.empty() || state == "#push")
            rule.move.pushesSelf = true;
        else
            rule.move.push = state;
        return std::nullopt;
    }
    if (part.name == "pop") {
        // atoi gives 0 for text that is not a number, and max makes that 1, so a pop element
        // leaves at least one state.
        rule.move.pops = std::max(1, std::atoi(part.Attribute("depth").c_str()));
        return std::nullopt;
    }
    if (part.name == "include") {
        rule.include = part.Attribute("state");
        return std::nullopt;
    }
    // Of combined states the last is the one that ends (an escape state comes first).
    if (part.name == "combined") {
        rule.move.push = part.Attribute("state");
        return std::nullopt;
    }
    // Sub-lexers: the match is kept, its colours are not.
    if (part.name == "using" || part.name == "usingself" || part.name == "usingbygroup" ||
        part.name == "mutators" || part.name == "emitters")
        return std::nullopt;
    return ReadError{part.line, "unknown rule element <" + part.name + ">"};
}

std::optional<ReadError> ReadState(const XmlElement& element, Definition& definition) {
    DefinitionState state{element.Attribute("name"), {}, false, element.line};
    for (const auto& ruleElement : element.children) {
        if (ruleElement->name != "rule")
            return ReadError{ruleElement->line,
                             "unknown state element <" + ruleElement->name + ">"};
        DefinitionRule rule;
        rule.pattern = ruleElement->Attribute("pattern");
        rule.line = ruleElement->line;
        for (const auto& part : ruleElement->children) {
            if (auto error = ReadRulePart(*part, rule))
                return error;
        }
        state.rules.push_back(std::move(rule));
    }
    // The key is read before the contents move, since the move happens inside the assignment. A
    // later state of the same name replaces the earlier one.
    definition.states[state.name] = std::move(state);
    return std::nullopt;
}

}  // namespace

ReadResult ReadChromaLexer(const XmlElement& lexer) {
    Definition definition;
    definition.source = "chroma";
    definition.licence = "MIT";
    definition.startState = "root";
    const XmlElement* config = lexer.Child("config");
    const XmlElement* rules = lexer.Child("rules");
    if (!config || !rules)
        return ReadError{lexer.line, "<lexer> needs <config> and <rules>"};
    if (auto error = ReadConfig(*config, definition))
        return *error;
    for (const auto& state : rules->children) {
        if (state->name != "state")
            return ReadError{state->line, "unknown element <" + state->name + "> in <rules>"};
        if (auto error = ReadState(*state, definition))
            return *error;
    }
    // startState is set to root above, so without this check the definition could name a start
    // that it does not have. The targets of push and include are not checked here.
    if (!definition.states.contains("root"))
        return ReadError{rules->line, "the lexer has no \"root\" state"};
    return definition;
}

}  // namespace tintora::import
