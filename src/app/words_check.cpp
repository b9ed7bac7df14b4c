// The checks behind --check, one function per kind of line.
#include "app/words_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/regex_search.h"
#include "lang/keyword_pattern.h"
#include "lang/roles.h"
#include "lang/words_file_parser.h"
#include "platform/code_page_detection.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// The order here is the order CheckAttributes demands, and the names are in upper case because
// IndexOf raises the name it looks for when upper is true.
constexpr std::array<std::string_view, 5> kHeaderAttributes{"NAME", "COMMAND", "PRIORITY",
                                                            "EXTENSIONS", "INTERPRETERS"};
// Position counts here too; these names must stay in lower case, to be found with upper false.
constexpr std::array<std::string_view, 8> kTagAttributes{
    "color", "bold", "italic", "iscomment", "starttag", "endtag", "role", "longlines"};
// CheckTagLine uses the position found here as an index into its kCategories, so the two arrays
// must keep the same order and length.
constexpr std::array<std::string_view, 4> kElements{"words", "number", "regularexpression",
                                                    "#if_0"};

struct Attribute {
    std::string name;  // as written
    std::string value;
    bool terminated = true;
};

// The name="value" pairs of a tag or header line, in order; a backslash keeps a quote in a
// value, as the reader takes it.
std::vector<Attribute> Attributes(std::string_view line) {
    std::vector<Attribute> attributes;
    // Each =" marks an attribute, and its name is read backwards from there over letters, digits
    // and underscores. In NAME="a\"b" the mark is at 4 and the name starts at 0; the quote at 8
    // follows a backslash, so the value ends at the quote at 10 and is a\"b, with its backslash.
    for (size_t at = line.find("=\""); at != std::string_view::npos; at = line.find("=\"", at)) {
        size_t start = at;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) ||
                             line[start - 1] == '_'))
            --start;
        Attribute attribute{std::string(line.substr(start, at - start)), {}, false};
        size_t quote = at + 1;
        do {
            quote = line.find('"', quote + 1);
        } while (quote != std::string_view::npos && line[quote - 1] == '\\');
        if (quote == std::string_view::npos) {
            // Without a closing quote the rest of the line is the value, so there is nothing left
            // to search for further attributes.
            attribute.value = std::string(line.substr(at + 2));
            attributes.push_back(attribute);
            break;
        }
        attribute.value = std::string(line.substr(at + 2, quote - at - 2));
        attribute.terminated = true;
        attributes.push_back(attribute);
        // Going on behind the closing quote keeps a =" inside a value from being read as another
        // attribute.
        at = quote + 1;
    }
    return attributes;
}

// Finds a name whatever its ASCII case by folding it to the case of the table; upper must
// therefore say which case the table is in.
template <size_t N>
std::optional<size_t> IndexOf(const std::array<std::string_view, N>& names, std::string name,
                              bool upper) {
    name = upper ? ToUpperAscii(name) : LowerAscii(name);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? std::nullopt
                                : std::optional<size_t>(static_cast<size_t>(found - names.begin()));
}

std::string Known(const auto& names) {
    std::string list;
    for (const std::string_view name : names)
        list += (list.empty() ? "" : " ") + std::string(name);
    return list;
}

// Reports unknown, out-of-order and unterminated attributes; returns the attributes read.
template <size_t N>
std::vector<Attribute> CheckAttributes(std::string_view line,
                                       const std::array<std::string_view, N>& names, bool upper,
                                       std::vector<std::pair<bool, std::string>>& out) {
    std::vector<Attribute> read;
    // The position of the last accepted attribute. Refused ones do not move it, so one misplaced
    // attribute does not put the correct ones after it out of order.
    std::optional<size_t> last;
    for (const Attribute& attribute : Attributes(line)) {
        const std::optional<size_t> index = IndexOf(names, attribute.name, upper);
        // Tested before the name is looked up, so an unterminated attribute gets this one note
        // even when its name is unknown too.
        if (!attribute.terminated) {
            out.push_back(
                {true, TrFormat("the value of %1% has no closing quote", {attribute.name})});
        } else if (!index) {
            out.push_back({true, TrFormat("unknown attribute '%1%' (known, in this order: %2%)",
                                          {attribute.name, Known(names)})});
        } else if (last && *index <= *last) {
            // An equal position lands here as well, so a repeated attribute is reported as out of
            // order. With COMMAND (1) before NAME (0), NAME is refused because 0 <= 1, while a
            // PRIORITY (2) after them is still accepted.
            out.push_back(
                {true, TrFormat("attribute %1% is out of order and ignored; the order is: %2%",
                                {attribute.name, Known(names)})});
        } else {
            last = index;
            read.push_back(attribute);
        }
    }
    return read;
}

using Notes = std::vector<std::pair<bool, std::string>>;  // error?, text

// Accepts one leading sign and then at least one digit: "-5" passes, while "", "-" and "5a" do
// not.
bool IsWholeNumber(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks the attributes one by one and leaves the reader's own verdict for last. The tag is
// searched in an upper-cased copy so that its case does not matter, but the attributes are taken
// from the original line, which keeps the values as written.
void CheckHeader(std::string_view line, const std::string& path, Notes& notes) {
    const std::string upper = ToUpperAscii(line);
    const size_t tag = upper.find("<WORDSFILE ");
    if (tag == std::string::npos) {
        notes.push_back({true, Tr("no header: the first line must be <WORDSFILE NAME=\"...\" "
                                  "COMMAND=\"...\" PRIORITY=\"...\">")});
        return;
    }
    const std::vector<Attribute> read =
        CheckAttributes(line.substr(tag), kHeaderAttributes, true, notes);
    for (const Attribute& attribute : read) {
        if (ToUpperAscii(attribute.name) == "PRIORITY" && !IsWholeNumber(attribute.value)) {
            notes.push_back(
                {true, TrFormat("PRIORITY must be a whole number, not '%1%' (the "
                                "list reads its leading digits, here %2%)",
                                {attribute.value, std::to_string(ParseInteger(attribute.value))})});
        }
    }
    // Looks at accepted attributes alone: a NAME that was out of order, unterminated or empty is
    // reported as absent too.
    for (const std::string_view needed : {"NAME", "COMMAND"}) {
        const bool present = std::any_of(read.begin(), read.end(), [&](const Attribute& a) {
            return ToUpperAscii(a.name) == needed && !a.value.empty();
        });
        if (!present)
            notes.push_back({true, TrFormat("the header has no %1%", {std::string(needed)})});
    }
    // Asks the reader itself when the checks above found nothing, to catch a header that they pass
    // and it refuses. After another note this one would just repeat that the header is bad.
    if (notes.empty() && !ReadWordsFileHeader(path))
        notes.push_back({true, Tr("the header is not valid")});
}

// Lists the roles for the message about an unknown one; the loop starts at 1, so role 0 is not
// offered.
std::string KnownRoles() {
    std::string list;
    for (size_t role = 1; role < kRoleCount; ++role)
        list += (list.empty() ? "" : " ") + std::string(RoleName(static_cast<Role>(role)));
    return list;
}

bool IsTrueOrFalse(const std::string& value) {
    const std::string lower = LowerAscii(value);
    return lower == "true" || lower == "false";
}

// What a tag line opens: the element (none when it closes one) and whether its content lines
// may be longer than the limit.
struct Element {
    // None means outside any element, where CheckContentLine treats lines as ignored.
    RuleCategory category = RuleCategory::None;
    bool longLines = false;
};

// Returns nullopt for an unknown element, which lets CheckFile stay in the element it was in. The
// line must begin with '<', which CheckFile has tested.
std::optional<Element> CheckTagLine(std::string_view line, Notes& notes) {
    const bool closing = line.size() > 1 && line[1] == '/';
    const std::string_view rest = line.substr(closing ? 2 : 1);
    // The name ends at a blank, a tab or '>', so both <words color="#FF0000"> and </words> give
    // "words".
    const std::string name(rest.substr(0, rest.find_first_of(" \t>")));
    const std::optional<size_t> element = IndexOf(kElements, name, false);
    if (!element) {
        notes.push_back({true, TrFormat("unknown element <%1%>; a content line must not begin "
                                        "with '<' (write the rule as (?:<...))",
                                        {name})});
        return std::nullopt;
    }
    // Any known closing tag leads back outside, whichever element was open; its attributes are not
    // looked at.
    if (closing)
        return Element{};
    bool start = false, end = false, longLines = false;
    for (const Attribute& attribute : CheckAttributes(line, kTagAttributes, false, notes)) {
        const std::string key = LowerAscii(attribute.name);
        if (key == "color" && !ParseHtmlColour(attribute.value))
            notes.push_back(
                {true, TrFormat("color must be #RRGGBB, not '%1%'", {attribute.value})});
        // A warning and not an error, because the value still has a meaning: whatever is not
        // "true" counts as false.
        if ((key == "bold" || key == "italic" || key == "iscomment" || key == "longlines") &&
            !IsTrueOrFalse(attribute.value)) {
            notes.push_back(
                {false, TrFormat("%1%=\"%2%\" counts as false", {key, attribute.value})});
        }
        if (key == "role" && !RoleOfName(LowerAscii(attribute.value)))
            notes.push_back({true, TrFormat("unknown role '%1%' (roles: %2%)",
                                            {attribute.value, KnownRoles()})});
        start = start || key == "starttag";
        end = end || key == "endtag";
        longLines = longLines || (key == "longlines" && LowerAscii(attribute.value) == "true");
    }
    // Counts accepted attributes alone. With endtag (5) written before starttag (4), starttag is
    // refused as out of order, start stays false, and this warning follows that error.
    if (start != end)
        notes.push_back(
            {false, Tr("a starttag without an endtag (or the other way round) is ignored")});
    // Parallel to kElements: <number> is found at 1 there and takes RuleCategory::Number here.
    constexpr std::array<RuleCategory, 4> kCategories{RuleCategory::Words, RuleCategory::Number,
                                                      RuleCategory::RegularExpression,
                                                      RuleCategory::IfZero};
    return Element{kCategories[*element], longLines};
}

// Whether the rule can match an empty text somewhere.
bool MatchesEmpty(const std::wstring& pattern) {
    // Tries the rule on four short texts, so true proves an empty match while false means that
    // none turned up in these. The texts differ because an empty match can depend on its
    // surroundings: a* matches in the empty text, but \b needs the word character of "x;".
    const BoostMatcher matcher(pattern);
    bool empty = false;
    for (const std::wstring probe : {L"", L" ", L"\n", L"x;"}) {
        matcher.Search(SearchText(probe), [&](const Match& match) {
            empty = empty || match.length == 0;
            return true;
        });
    }
    return empty;
}

// A reserved word or number must stand between delimiters; a rule that asks for a word
// character beside its match never does.
bool AsksForANonDelimiterBeside(const std::wstring& pattern) {
    // Compares the text of the pattern's edges and does not analyse the expression. The last
    // prefix is left open on purpose of matching longer classes, so that (?<=[A-Za-z0-9_]) is
    // found as well.
    for (const std::wstring_view edge : {L"\\B", L"(?<=\\w)", L"(?<=[A-Za-z"}) {
        if (pattern.starts_with(edge))
            return true;
    }
    return pattern.ends_with(L"\\B") || pattern.ends_with(L"(?=\\w)");
}

// Goes from the cheap tests on the raw bytes to those that need the rule compiled, and stops at
// the first that makes the later ones pointless. Warnings do not stop it, so one rule can collect
// several.
void CheckContentLine(std::string_view line, const Element& element, const std::string& codePage,
                      Notes& notes) {
    const RuleCategory category = element.category;
    // Outside an element a line is ignored; one that begins with # says so on purpose.
    if (category == RuleCategory::None && line.starts_with('#'))
        return;
    // Measured in bytes before the conversion to wide characters. An element with longlines="true"
    // lifts the limit.
    if (line.size() > kMaxContentLineLength && !element.longLines) {
        notes.push_back(
            {true, TrFormat("the line is %1% bytes; lines over %2% bytes are ignored",
                            {std::to_string(line.size()), std::to_string(kMaxContentLineLength)})});
        return;
    }
    if (category == RuleCategory::None) {
        notes.push_back({false, Tr("a line outside any element is ignored")});
        return;
    }
    // Lines in this element are not compiled as rules, so the length is all that is checked.
    if (category == RuleCategory::IfZero)
        return;
    std::wstring rule;
    AppendToWide(line, rule, codePage);
    if (category == RuleCategory::Words) {
        // Names the first such character alone: a.b|c gives one warning, about the '.'.
        const size_t syntax = line.find_first_of(".+?|^$");
        if (syntax != std::string_view::npos) {
            notes.push_back({false, TrFormat("'%1%' keeps its regular-expression meaning in "
                                             "<words>",
                                             {std::string(1, line[syntax])})});
        }
        // Escaped before the checks below, so that they judge the pattern made from the word and
        // not the word as typed.
        rule = EscapeKeyword(rule);
    }
    if (const std::optional<PatternError> error = FindPatternError(rule)) {
        notes.push_back({true, TrFormat("the rule does not compile: %1% (at %2%)",
                                        {error->message, std::to_string(error->position)})});
        // The checks that follow search with the rule, so they need one that compiles.
        return;
    }
    if (MatchesEmpty(rule))
        notes.push_back({false, Tr("the rule can match an empty text")});
    // Regular-expression rules are exempt, since they need no delimiter beside their match.
    if (category != RuleCategory::RegularExpression && AsksForANonDelimiterBeside(rule)) {
        notes.push_back({false, Tr("the rule asks for a word character beside its match, where "
                                   "<words> and <number> need a delimiter: it never paints")});
    }
}

void CheckFile(const std::string& path, const std::string& encoding,
               std::vector<Finding>& findings) {
    std::optional<std::string> raw = ReadFileBytes(path, TextEnd::AtEndMark);
    if (!raw) {
        findings.push_back({path, 0, true, Tr("cannot be read")});
        return;
    }
    const TextInput input = ToTextInput(std::move(*raw), encoding);
    const std::vector<std::string_view> lines = SplitLines(input.text);
    Element element;
    // An empty file still gets one pass with an empty line, so that CheckHeader reports the
    // missing header.
    for (size_t i = 0; i < std::max<size_t>(lines.size(), 1); ++i) {
        const std::string_view line = i < lines.size() ? lines[i] : std::string_view();
        Notes notes;
        if (i == 0) {
            CheckHeader(line, path, notes);
        } else if (!line.empty() && line[0] == '<') {
            // An unknown tag keeps the element that was open, so the lines after it are still
            // checked as that element's content.
            element = CheckTagLine(line, notes).value_or(element);
        } else if (!line.empty()) {
            // Takes the code page settled for this file, since encoding itself may be "auto".
            CheckContentLine(line, element, input.codePage, notes);
        }
        for (auto& [error, text] : notes)
            findings.push_back({path, i + 1, error, std::move(text)});
    }
}

}  // namespace

// Collects the keys of the other languages first, then checks each path and enters its key. A
// clash is thus reported at a checked file, and between two checked files at the later one.
std::vector<Finding> CheckWordsFiles(const std::vector<std::string>& paths,
                                     const std::vector<WordsFileInfo>& otherLanguages,
                                     const std::string& encoding) {
    std::vector<Finding> findings;
    std::map<std::string, std::string> keys;  // key -> the path that declares it
    // A file of the same name in the words directory is this file's installed copy.
    const auto sameName = [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() == std::filesystem::path(b).filename();
    };
    for (const WordsFileInfo& language : otherLanguages) {
        // Without this test a checked file would clash with its own installed copy.
        if (std::none_of(paths.begin(), paths.end(),
                         [&](const std::string& path) { return sameName(path, language.path); }))
            keys.try_emplace(language.command, language.path);
    }
    for (const std::string& path : paths) {
        // Marks where this file's findings begin; sorting from here on leaves the files in the
        // order of paths.
        const size_t first = findings.size();
        CheckFile(path, encoding, findings);
        if (const std::optional<WordsFileInfo> info = ReadWordsFileHeader(path)) {
            // try_emplace leaves an existing entry alone, so declared->second is the path that had
            // the key first, and a third file with the same key is told of that one too.
            const auto [declared, added] = keys.try_emplace(info->command, path);
            if (!added) {
                findings.push_back({path, 1, true,
                                    TrFormat("COMMAND \"%1%\" is already declared by %2%",
                                             {info->command, declared->second})});
            }
        }
        // Each file's findings in line order, as an editor walks them.
        std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(first), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
    }
    return findings;
}

// files comes from the caller because a file without findings leaves no trace in the list. With no
// findings the text is the summary line alone.
std::string FormatFindings(const std::vector<Finding>& findings, size_t files) {
    std::string text;
    size_t errors = 0;
    for (const Finding& finding : findings) {
        // A bool adds 0 or 1, so three findings with one error leave two warnings below.
        errors += finding.error;
        text += finding.path + ":" + std::to_string(finding.line) +
                (finding.error ? ": error: " : ": warning: ") + finding.text + "\n";
    }
    const size_t warnings = findings.size() - errors;
    text +=
        TrFormat(
            "%1%, %2% in %3%",
            {TrPluralFormat("%1% error", "%1% errors", errors, {std::to_string(errors)}),
             TrPluralFormat("%1% warning", "%1% warnings", warnings, {std::to_string(warnings)}),
             TrPluralFormat("%1% file", "%1% files", files, {std::to_string(files)})}) +
        "\n";
    return text;
}

}  // namespace tintora
