// The words file has no states: a rule is one regular expression searched over the whole
// text. What carries over is what the start state paints by itself, and states that one
// expression can span (a string, a comment): opener, body, closer.
#include "import/words_composer.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <set>

#include "import/pattern_text.h"
#include "lang/pattern_hazard.h"
#include "lang/words_file_parser.h"

namespace tintora::import {
namespace {

// A string, comment or other state spanned by one expression.
struct Atom {
    // Already rewritten by Pattern(), but not yet made ASCII; AsContentLine does that when the
    // lines are built.
    std::string pattern;
    Role role = Role::None;
    // Line of the opening rule in the definition, kept for the losses.
    int line = 0;
};

// One content line of the words file with the role whose element it belongs in. Its pattern has
// passed AsContentLine and Fits.
struct Line {
    std::string pattern;
    Role role = Role::None;
};

// Roles whose text hides what is inside it: a keyword in a comment is no keyword. Rules with these
// roles become atoms, not standalone lines.
bool IsAtomRole(Role role) {
    return role == Role::Comment || role == Role::Documentation || role == Role::String ||
           role == Role::Regex;
}

// Roles whose patterns are tried as plain word lists and, failing that, guarded against starting
// in the middle of a word.
bool IsWordRole(Role role) {
    return role == Role::Keyword || role == Role::Control || role == Role::Type ||
           role == Role::Builtin || role == Role::Constant;
}

// The look of each role in the shipped palette (README "Languages and palette").
std::string StyleOf(Role role) {
    switch (role) {
        case Role::Keyword:
        case Role::Control:
        case Role::Constant:
        case Role::Tag:
        case Role::Heading:
            return R"(color="#0000C0" bold="true")";
        case Role::Type:
        case Role::Builtin:
            return R"(color="#008080")";
        case Role::Comment:
        case Role::Documentation:
            return R"(color="#008000" italic="true" iscomment="true")";
        case Role::String:
        case Role::Regex:
        case Role::Escape:
            return R"(color="#A31515" iscomment="true")";
        case Role::Number:
            return R"(color="#C05000")";
        case Role::Preprocessor:
        case Role::Attribute:
            return R"(color="#8040A0")";
        case Role::Variable:
            return R"(color="#906000")";
        // Inserted, Deleted, Emphasis and Strong, which the token table can give, have no look of
        // their own and come out black like Role::None.
        default:
            return R"(color="#000000")";
    }
}

// Sorts the start state's rules into standalone lines and atoms, notes the states it cannot
// express, and writes the result as text. Holds a reference to the definition and pointers into
// it, so the definition must outlive it. Compose() adds to the members and moves the losses out,
// so one Composer is good for one call.
class Composer {
  public:
    Composer(const Definition& definition) : definition_(definition) {}

    // The order of the steps matters: the start rules fill statesNotCarried_, the inner-state walk
    // starts from that set and extends it, and only then can the states be reported.
    ComposedWords Compose(const ComposeSettings& settings) {
        for (const DefinitionRule* rule : RulesOf(definition_.startState))
            TakeStartRule(*rule);
        TakeAtomsOfInnerStates();
        ReportStatesNotCarried();
        ComposedWords composed;
        composed.text = HeaderLine(settings.priority);
        // The first rule that matches wins in a definition, the last paint in a words file.
        std::vector<Line> lines(standalone_.rbegin(), standalone_.rend());
        // Atoms go behind the standalone lines, so a string or comment paints over keywords and
        // numbers found inside it.
        for (Line& line : AtomLines())
            lines.push_back(std::move(line));
        composed.text += Body(lines);
        // Behind the last element, where a line belongs to no rule.
        composed.text += OriginComment(settings);
        // Not earlier: AtomLines() still adds losses for patterns that do not compile.
        composed.losses = std::move(losses_);
        std::stable_sort(composed.losses.begin(), composed.losses.end(),
                         [](const Loss& a, const Loss& b) { return a.line < b.line; });
        const auto same = [](const Loss& a, const Loss& b) {
            return a.line == b.line && a.what == b.what;
        };
        // An included state is read again for each state that includes it, so the same loss can be
        // recorded twice. std::unique drops a repeat only when it directly follows its equal.
        composed.losses.erase(std::unique(composed.losses.begin(), composed.losses.end(), same),
                              composed.losses.end());
        return composed;
    }

  private:
    // Flattens includes into one list in definition order, each included state's rules standing
    // where the include stood. The pointers lead into definition_. A name that is not defined
    // gives an empty list.
    std::vector<const DefinitionRule*> RulesOf(const std::string& stateName) {
        std::vector<const DefinitionRule*> rules;
        std::set<std::string> seen;
        AddRules(stateName, rules, seen);
        return rules;
    }

    void AddRules(const std::string& stateName, std::vector<const DefinitionRule*>& rules,
                  std::set<std::string>& seen) {
        // Ends include cycles and lets each state contribute once, at its first place. If A holds
        // r1, include B, r2 and B holds r3, include A, the list for A is r1, r3, r2.
        if (!seen.insert(stateName).second)
            return;
        const auto state = definition_.states.find(stateName);
        if (state == definition_.states.end())
            return;
        for (const DefinitionRule& rule : state->second.rules) {
            if (!rule.include.empty())
                AddRules(rule.include, rules, seen);
            else
                rules.push_back(&rule);
        }
    }

    // Turns a rule's pattern into one that means the same to Boost outside the definition's own
    // settings. All patterns taken from rules must come through here, or the global case and dot
    // options are lost.
    std::string Pattern(const DefinitionRule& rule) const {
        const std::string plain = WithLiteralEscapesPlain(rule.pattern);
        // An inline (?s) counts wherever it stands and leaves all the dots of the pattern as they
        // are.
        const bool dotAll =
            definition_.dotMatchesLineEnd || plain.find("(?s)") != std::string::npos;
        std::string pattern = dotAll ? plain : WithDotsStoppingAtLineEnd(plain);
        // The wrapper does not capture, so group numbers and back-references stay valid, and the
        // case option ends with it when patterns are joined.
        return definition_.ignoresCase ? "(?i:" + pattern + ")" : pattern;
    }

    // One role for the whole match when the groups agree.
    std::optional<Role> WholeRole(const DefinitionRule& rule) const {
        if (rule.groupRoles.empty())
            return rule.role;
        std::set<Role> painted;
        for (const Role role : rule.groupRoles) {
            if (role != Role::None)
                painted.insert(role);
        }
        // A prefix and a quote that open a string state: the whole opener is the string's.
        const auto atom = std::find_if(painted.begin(), painted.end(), IsAtomRole);
        if (atom != painted.end() && !rule.move.push.empty())
            return *atom;
        if (painted.size() > 1)
            return std::nullopt;
        if (painted.empty())
            return Role::None;
        // An unpainted group counts as disagreement: None, Keyword gives nullopt, so that
        // TakeGroups can leave the first group uncoloured.
        const bool allSame = std::all_of(rule.groupRoles.begin(), rule.groupRoles.end(),
                                         [&](Role role) { return role == *painted.begin(); });
        if (allSame || (IsAtomRole(*painted.begin()) && !rule.move.push.empty()))
            return *painted.begin();
        return std::nullopt;
    }

    // Sends a start rule down one of three ways: split by groups, taken as an atom, or written as
    // a standalone line.
    void TakeStartRule(const DefinitionRule& rule) {
        // The start state has nothing beneath it to return to, so a rule that only pops is passed
        // over with its colour.
        if (rule.move.pops > 0 && rule.move.push.empty())
            return;
        const std::optional<Role> whole = WholeRole(rule);
        if (!whole) {
            TakeGroups(rule);
            return;
        }
        Role role = *whole;
        const DefinitionState* pushed = PushedState(rule);
        // An opener without a role takes that of the state's text, so that quote and contents make
        // one atom.
        if (pushed && role == Role::None && IsAtomRole(pushed->textRole))
            role = pushed->textRole;
        if (IsAtomRole(role) || (pushed && IsAtomRole(pushed->textRole))) {
            TakeAtom(rule, role, pushed);
            return;
        }
        if (role != Role::None)
            AddStandalone(Pattern(rule), role, rule.line);
        // Only the opener is kept here; what the state holds is looked at later by
        // TakeAtomsOfInnerStates.
        if (pushed)
            statesNotCarried_.insert(pushed->name);
        else if (!rule.move.push.empty() && rule.move.push != definition_.startState)
            losses_.push_back({rule.line, "the state \"" + rule.move.push + "\" is not defined"});
    }

    // Gives null for no push, for a push back to the start state, whose rules are taken anyway,
    // and for a state that is not defined. Callers that must tell these apart look at move.push
    // themselves.
    const DefinitionState* PushedState(const DefinitionRule& rule) const {
        if (rule.move.push.empty() || rule.move.push == definition_.startState)
            return nullptr;
        const auto state = definition_.states.find(rule.move.push);
        return state == definition_.states.end() ? nullptr : &state->second;
    }

    // Colours by capture group: each painted word group becomes a rule of its own, its
    // neighbours kept around it with \K and a look-ahead.
    void TakeGroups(const DefinitionRule& rule) {
        // An anchor before the groups stays in front of them.
        std::string anchor;
        for (const std::string_view edge : {"\\b", "^"}) {
            if (rule.pattern.starts_with(edge))
                anchor = edge;
        }
        // TopLevelGroups accepts nothing but groups in a row, so the anchor has to come off first.
        const auto groups = TopLevelGroups(rule.pattern.substr(anchor.size()));
        // Roles are assigned to groups by position, so with differing counts there is no telling
        // which colour belongs where.
        if (!groups || groups->size() != rule.groupRoles.size()) {
            losses_.push_back({rule.line, "colours by capture group are not carried over"});
            return;
        }
        for (size_t i = 0; i < groups->size(); ++i) {
            const Role role = rule.groupRoles[i];
            if (role == Role::None)
                continue;
            if (IsAtomRole(role)) {
                losses_.push_back({rule.line,
                                   "a string or comment inside a capture group "
                                   "is painted only where it stands alone"});
                continue;
            }
            std::string before, after;
            // Gathers the groups on either side of group i. For groups A, B, C with A and C
            // painted, the rules become A(?=BC) and AB\KC: each still needs the whole sequence but
            // paints only its own part.
            for (size_t j = 0; j < groups->size(); ++j)
                (j < i ? before : after) += j == i ? "" : (*groups)[j];
            std::string pattern = anchor + (before.empty() ? "" : before + "\\K");
            pattern += (*groups)[i] + (after.empty() ? "" : "(?=" + after + ")");
            // A copy of the rule, so that Pattern() applies the same escape, dot and case handling
            // to the new text.
            DefinitionRule part = rule;
            part.pattern = pattern;
            AddStandalone(Pattern(part), role, rule.line);
        }
        if (const DefinitionState* pushed = PushedState(rule))
            statesNotCarried_.insert(pushed->name);
    }

    void AddStandalone(const std::string& pattern, Role role, int line) {
        if (IsWordRole(role)) {
            // Plain words are regrouped into compact lines that AddWordLines can cut at any word,
            // with no need for SplitAlternatives.
            if (const auto words = PlainWords(pattern)) {
                AddWordLines(*words, role);
                return;
            }
        }
        std::string guarded = pattern;
        // For example, if\w* becomes (?<!\w)if\w* and no longer matches inside elif. A leading \b
        // or ^ already fixes where the match starts.
        if (IsWordRole(role) && !pattern.starts_with("\\b") && !pattern.starts_with("^"))
            guarded = "(?<!\\w)" + pattern;
        // Shifting by one changes the text only if it holds a back-reference. Such a pattern is
        // not split, as its groups could end up with other numbers. A pattern that cannot be cut
        // stays whole, and Body() marks its element as having long lines.
        if (guarded.size() > kMaxContentLineLength &&
            WithBackreferencesShifted(guarded, 1) == guarded) {
            if (const auto parts = SplitAlternatives(guarded, kMaxContentLineLength)) {
                for (const std::string& part : *parts)
                    AddLine(part, role, line);
                return;
            }
        }
        AddLine(guarded, role, line);
    }

    void AddWordLines(const std::vector<std::string>& words, Role role) {
        const std::string open = definition_.ignoresCase ? "\\b(?i:" : "\\b(?:";
        std::string alternatives;
        for (const std::string& word : words) {
            // The 4 is the joining | and the closing )\b, so a line may fill the limit exactly.
            // The check for empty keeps a first word that is too long by itself from writing a
            // line without words.
            if (!alternatives.empty() &&
                open.size() + alternatives.size() + word.size() + 4 > kMaxContentLineLength) {
                AddLine(open + alternatives + ")\\b", role, 0);
                alternatives.clear();
            }
            alternatives += (alternatives.empty() ? "" : "|") + word;
        }
        // The last batch is still open when the loop ends; an empty word list writes nothing.
        if (!alternatives.empty())
            AddLine(open + alternatives + ")\\b", role, 0);
    }

    void AddLine(const std::string& raw, Role role, int line) {
        const std::string pattern = AsContentLine(raw);
        if (!Fits(pattern, line))
            return;
        // The first copy stays. Compose() reverses the list, so that copy is also painted later
        // than a repeat would be. The same pattern with another role is kept.
        for (const Line& existing : standalone_) {
            if (existing.pattern == pattern && existing.role == role)
                return;
        }
        standalone_.push_back({pattern, role});
    }

    // A content line must not begin with < (it would be a tag line), and is ASCII.
    static std::string AsContentLine(const std::string& pattern) {
        // Escaping comes before the length and compile checks, so these see the text exactly as it
        // will stand in the file.
        const std::string ascii = WithNonAsciiEscaped(pattern);
        return ascii.starts_with("<") ? "(?:" + ascii + ")" : ascii;
    }

    // Records the loss itself when it returns false, so callers only have to leave the pattern
    // out.
    bool Fits(const std::string& pattern, int line) {
        // Widening char by char is right only for ASCII, which AsContentLine has seen to; every
        // caller passes its result.
        if (CommentAfterPossessiveRepeat(std::wstring(pattern.begin(), pattern.end()))) {
            losses_.push_back(
                {line, "a rule with a comment right after a possessive repeat is left out"});
            return false;
        }
        try {
            // As the engine compiles it: wide, so that \x{...} beyond one byte is a character.
            boost::wregex compiled(std::wstring(pattern.begin(), pattern.end()),
                                   boost::regex::perl);
        } catch (const boost::regex_error& error) {
            losses_.push_back({line, "a rule that Boost.Regex cannot compile is left out (" +
                                         std::string(error.what()) + ")"});
            return false;
        }
        return true;
    }

    // Opener, then the state's escapes or any character that does not close it, then the
    // closer or the end of the text.
    void AddAtom(Atom atom) {
        // Compared by pattern alone: when two rules open the same span with different roles, the
        // first one decides the colour.
        for (const Atom& existing : atoms_) {
            if (existing.pattern == atom.pattern)
                return;
        }
        atoms_.push_back(std::move(atom));
    }

    // Folds a state into one expression by sorting its rules, includes among them, into closers
    // and escapes. Other rules are dropped, and their text is swallowed by the body.
    void TakeAtom(const DefinitionRule& rule, Role role, const DefinitionState* state) {
        const std::string opener = Pattern(rule);
        // Without a state to span, the rule's own match is already the complete atom.
        if (!state) {
            AddAtom({opener, role, rule.line});
            return;
        }
        std::vector<std::string> closers, escapes;
        for (const DefinitionRule* inner : RulesOf(state->name)) {
            // Checked first, so a rule that pops and pushes counts as a closer, not as a nested
            // context.
            if (inner->move.pops > 0) {
                closers.push_back(Pattern(*inner));
            } else if (inner->move.pushesSelf || !inner->move.push.empty()) {
                losses_.push_back({inner->line, "a context nested in \"" + state->name +
                                                    "\" is painted as part of it"});
            } else if (inner->pattern.starts_with("\\\\") && inner->pattern.size() <= 48) {
                escapes.push_back(Pattern(*inner));
            }
        }
        if (state->endsAtLineEnd)
            closers.push_back("$");
        if (closers.empty()) {
            losses_.push_back({state->line, "the state \"" + state->name +
                                                "\" has no end; it is ended at the line end"});
            closers.push_back("$");
        }
        std::string closer = Join(closers);
        // A single plain character, or an escaped one that is no letter or digit, can go into a
        // negated class. \" qualifies; $ and \n do not, nor does anything inside a (?i:...)
        // wrapper.
        const bool oneCharacter =
            closers.size() == 1 &&
            (closer.size() == 1
                 ? std::string_view("\\^$.|?*+()[]{}").find(closer[0]) == std::string_view::npos
                 : closer.size() == 2 && closer[0] == '\\' &&
                       !std::isalnum(static_cast<unsigned char>(closer[1])));
        std::string body;
        if (escapes.empty() && RulesOf(state->name).size() == 1) {
            // The closer alone: it spans the whole body; an unclosed one runs to the line end.
            AddAtom({opener + "(?:" + closer + "|[^\\n]*)", role, rule.line});
            return;
        }
        if (oneCharacter) {
            // With escapes present the backslash is kept out of the class, so only an escape can
            // consume it. Opener and closer " with the escape \\. give the body (?>\\.|[^"\\])*
            // when dots match line ends, and \" does not end the string.
            const std::string any = "[^" + closer + (escapes.empty() ? "" : "\\\\") + "]";
            body = escapes.empty() ? any + "*" : "(?>" + Join(escapes) + "|" + any + ")*";
        } else {
            body = "(?>" + (escapes.empty() ? "" : Join(escapes) + "|") + "(?!" + closer + ").)*";
        }
        if (closers.size() > 1)
            closer = "(?:" + closer + ")";
        // The \z alternative lets an atom that is never closed paint to the end of the text
        // instead of not matching at all.
        AddAtom({opener + body + "(?:" + closer + "|\\z)", role, rule.line});
    }

    // Adds no parentheses: callers put the result inside a group, or the | would split the
    // surrounding pattern. An empty list gives an empty string.
    static std::string Join(const std::vector<std::string>& parts) {
        std::string joined;
        for (const std::string& part : parts)
            joined += (joined.empty() ? "" : "|") + part;
        return joined;
    }

    // One rule per role: that role's atoms, with every other atom before or between them
    // consumed and skipped, so that all rules lex the text alike.
    std::vector<Line> AtomLines() {
        std::vector<Line> lines;
        std::vector<Role> roles;
        // Roles are listed in the order in which their first atoms were found, which is also the
        // order of the lines.
        for (const Atom& atom : atoms_) {
            if (std::find(roles.begin(), roles.end(), atom.role) == roles.end())
                roles.push_back(atom.role);
        }
        for (const Role role : roles) {
            const std::string guarded = AsContentLine(GuardedAlternation(role));
            if (Fits(guarded, 0)) {
                lines.push_back({guarded, role});
                continue;
            }
            for (const Atom& atom : atoms_) {
                if (atom.role != role)
                    continue;
                // An only atom has no others to be guarded against, so nothing more is lost by
                // writing it alone.
                if (atoms_.size() > 1)
                    losses_.push_back({atom.line,
                                       "this rule does not compile together with the "
                                       "other strings and comments; they may paint "
                                       "inside it"});
                if (Fits(AsContentLine(atom.pattern), atom.line))
                    lines.push_back({AsContentLine(atom.pattern), role});
            }
        }
        return lines;
    }

    // Builds the pattern for one role from all atoms in their found order. With comment C, string
    // S and comment D, the comment rule is C|(?>S)(*SKIP)(*F)|D.
    std::string GuardedAlternation(Role role) const {
        std::string pattern, skipped;
        int groups = 0;
        const auto flushSkipped = [&] {
            // When a foreign atom matches, (*F) rejects it and (*SKIP) makes the search go on
            // behind it. So the quote in a comment like // it's opens no string.
            if (!skipped.empty())
                pattern += (pattern.empty() ? "" : "|") + ("(?>" + skipped + ")(*SKIP)(*F)");
            skipped.clear();
        };
        for (const Atom& atom : atoms_) {
            // Every atom, skipped ones too, puts its groups into the joined pattern. If the atoms
            // before hold two groups, \1 here becomes \3; the count must therefore grow only after
            // the shift.
            const std::string shifted = WithBackreferencesShifted(atom.pattern, groups);
            groups += CaptureGroupCount(atom.pattern);
            if (atom.role == role) {
                // Foreign atoms gathered so far must go in before this one, as the alternatives
                // are tried in definition order.
                flushSkipped();
                pattern += (pattern.empty() ? "" : "|") + shifted;
            } else {
                skipped += (skipped.empty() ? "" : "|") + shifted;
            }
        }
        // Foreign atoms behind the last one of this role would otherwise be missing from the
        // guard.
        flushSkipped();
        return pattern;
    }

    // Strings and comments inside the states entered from the start state (arguments, blocks)
    // are mostly the same there as anywhere; they are taken for the whole text.
    void TakeAtomsOfInnerStates() {
        // A copy, since the loop below adds to statesNotCarried_ while it works through the
        // pending names.
        std::vector<std::string> pending(statesNotCarried_.begin(), statesNotCarried_.end());
        // Each state is queued once, so states that push each other do not keep the loop running.
        std::set<std::string> visited(pending.begin(), pending.end());
        while (!pending.empty()) {
            const std::string name = pending.back();
            pending.pop_back();
            for (const DefinitionRule* rule : RulesOf(name)) {
                const DefinitionState* pushed = PushedState(*rule);
                const std::optional<Role> whole = WholeRole(*rule);
                const bool atom =
                    whole && (IsAtomRole(*whole) || (pushed && IsAtomRole(pushed->textRole)));
                if (atom && rule->move.pops == 0) {
                    // If the rule's own role is no atom role, the condition above guarantees that
                    // pushed is set.
                    TakeAtom(*rule, IsAtomRole(*whole) ? *whole : pushed->textRole, pushed);
                } else if (pushed && visited.insert(pushed->name).second) {
                    pending.push_back(pushed->name);
                    statesNotCarried_.insert(pushed->name);
                }
            }
        }
    }

    void ReportStatesNotCarried() {
        for (const std::string& name : statesNotCarried_) {
            // The set holds names taken from the states themselves; at() throws unless each name
            // is also the state's key in the map.
            const DefinitionState& state = definition_.states.at(name);
            const bool paints =
                std::any_of(state.rules.begin(), state.rules.end(), [](const DefinitionRule& rule) {
                    // Atom roles do not count as lost, because the walk through the inner states
                    // has already collected strings and comments.
                    return rule.role != Role::None && !IsAtomRole(rule.role);
                });
            if (paints)
                losses_.push_back({state.line, "the rules of state \"" + name +
                                                   "\" hold only inside it and are left out"});
        }
    }

    std::string HeaderLine(int priority) const {
        std::string key;
        // Keeps letters and digits only, in upper case: objective-c becomes OBJECTIVEC. The casts
        // are needed because isalnum and toupper are undefined for negative char values.
        for (const char c : definition_.key) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        std::string header = "<WORDSFILE NAME=\"" + definition_.name + "\" COMMAND=\"" + key +
                             "\" PRIORITY=\"" + std::to_string(priority) + "\"";
        if (!definition_.fileNames.empty())
            header += " EXTENSIONS=\"" + Spaced(definition_.fileNames) + "\"";
        if (!definition_.interpreters.empty())
            header += " INTERPRETERS=\"" + Spaced(definition_.interpreters) + "\"";
        return header + ">\n";
    }

    std::string OriginComment(const ComposeSettings& settings) const {
        // With licence MIT the line ends in ", MIT licence."; without an origin the definition's
        // name stands in the brackets.
        return "# Derived from " + definition_.source + " (" +
               (settings.origin.empty() ? definition_.name : settings.origin) + "), " +
               (definition_.licence.empty() ? "licence not stated"
                                            : definition_.licence + " licence") +
               ".\n";
    }

    static std::string Spaced(const std::vector<std::string>& parts) {
        std::string spaced;
        for (const std::string& part : parts)
            spaced += (spaced.empty() ? "" : " ") + part;
        return spaced;
    }

    // Lines over the content-line limit go into elements of their own that allow them, so
    // the others stay readable by any reader of words files.
    static std::string Body(const std::vector<Line>& lines) {
        std::string body;
        Role open = Role::None;
        // Role::None is a possible role of a line, so a flag of its own tells whether an element
        // is open.
        bool openLong = false, any = false;
        for (const Line& line : lines) {
            const bool isLong = line.pattern.size() > kMaxContentLineLength;
            // Only neighbouring lines share an element. Gathering all lines of a role would change
            // the paint order, in which the later line wins; roles K, K, S, K therefore give three
            // elements.
            if (!any || line.role != open || isLong != openLong) {
                if (any)
                    body += "</regularexpression>\n";
                body += "<regularexpression " + StyleOf(line.role) + " role=\"" +
                        std::string(RoleName(line.role)) + "\"" +
                        (isLong ? " longlines=\"true\"" : "") + ">\n";
                open = line.role;
                openLong = isLong;
                any = true;
            }
            body += line.pattern + "\n";
        }
        if (any)
            body += "</regularexpression>\n";
        return body;
    }

    const Definition& definition_;
    // In definition order, first match first; Compose() turns it round for the file.
    std::vector<Line> standalone_;
    std::vector<Atom> atoms_;
    // States entered from the start state, directly or through one another, whose rules are not
    // folded into an atom. Being a set, it gives the losses a fixed order.
    std::set<std::string> statesNotCarried_;
    std::vector<Loss> losses_;
};

}  // namespace

ComposedWords ComposeWordsFile(const Definition& definition, const ComposeSettings& settings) {
    return Composer(definition).Compose(settings);
}

}  // namespace tintora::import
