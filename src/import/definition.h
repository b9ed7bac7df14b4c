// A highlighting definition read from another program's format, in the terms both formats
// share: named states of ordered rules, each a regular expression with a role and a move.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lang/roles.h"

namespace tintora::import {

// Where a rule leaves the lexer: in the same state, in a pushed state, or popped out.
struct StateMove {
    std::string push;  // the state entered, empty when none
    int pops = 0;      // how many states are left before the push
    bool pushesSelf = false;
};

struct DefinitionRule {
    std::string pattern;           // Perl syntax; empty for an include
    std::string include;           // the state whose rules stand here
    Role role = Role::None;        // of the whole match
    std::vector<Role> groupRoles;  // one per capture group when groups differ
    StateMove move;
    int line = 0;
};

struct DefinitionState {
    std::string name;
    std::vector<DefinitionRule> rules;
    bool endsAtLineEnd = false;  // popped at the end of each line
    int line = 0;
    Role textRole = Role::None;  // of the text no rule matches
};

struct Definition {
    std::string name;
    std::string key;
    std::vector<std::string> fileNames;  // extensions and whole names
    std::vector<std::string> interpreters;
    std::string source;  // the format, for the header comment
    std::string licence;
    bool ignoresCase = false;
    bool dotMatchesLineEnd = false;
    std::string startState;
    std::map<std::string, DefinitionState> states;
};

// One thing the words file cannot say, at its line of the definition.
struct Loss {
    int line = 0;
    std::string what;
};

}  // namespace tintora::import
