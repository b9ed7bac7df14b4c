// Words-file discovery and header parsing.
#include "lang/language_registry.h"

#include <algorithm>
#include <climits>

#include "lang/header_index.h"
#include "platform/paths.h"

namespace tintora {
namespace {

// Finds languages by the first lines of words files and chooses one for a command or a file.
// LoadLanguageRegistry gets the lines from ReadFirstLines, ParseWordsFileHeader turns each into a
// WordsFileInfo, and the result is sorted by priority; WithUserLanguages merges a second directory
// over such a list. The lookups give and take indexes into the vector and stop at the first match,
// so its order decides between equal claims.
constexpr std::string_view kHeaderTag = "<WORDSFILE ";

// Finds key from p; on success moves p past the value's closing quote and returns the value's
// span. A value without its closing quote is skipped (p moves behind the key).
std::optional<std::pair<size_t, size_t>> TakeValue(const std::string& upper, std::string_view key,
                                                   size_t& p, bool& found) {
    const size_t at = upper.find(key, p);
    // Tells whether the key occurs at all, apart from whether its value is usable, so that the
    // header loop goes on behind a broken value instead of ending.
    found = at != std::string::npos;
    if (!found)
        return std::nullopt;
    p = at + key.size();
    const size_t quote = upper.find('"', p);
    if (quote == std::string::npos)
        return std::nullopt;
    // Offsets rather than text: the search runs on the upper-case copy, but the caller can cut the
    // value from the original line.
    const std::pair<size_t, size_t> span{p, quote - p};
    p = quote + 1;
    return span;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = 0; start < text.size();) {
        // With no further separator, npos is cut down to the text's size, and start then passes
        // the end and stops the loop. Separators in a row give empty pieces, which are dropped.
        const size_t end = std::min(text.find_first_of(" \t\r", start), text.size());
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The program a "#!" line runs: the last part of its path, or the program /usr/bin/env runs.
std::string InterpreterOf(std::string_view firstLine) {
    if (!firstLine.starts_with("#!"))
        return {};
    const std::vector<std::string> words = SplitWords(firstLine.substr(2));
    for (size_t i = 0; i < words.size(); ++i) {
        // Without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole word.
        const std::string program = words[i].substr(words[i].rfind('/') + 1);
        // Only the first word can be env, and only later words can be options: "#!/usr/bin/env -S
        // python3 -u" passes over env and -S and gives "python3", while "#!/bin/sh -e" gives "sh"
        // at once.
        const bool skipped = i == 0 ? program == "env" : program.starts_with('-');
        if (!skipped)
            return program;  // env's own options, as in "env -S", are passed over
    }
    return {};
}

// "python3.11" is run by "python3" and by "python": what follows is a version.
bool RunsAs(std::string_view program, std::string_view interpreter) {
    if (!program.starts_with(interpreter))
        return false;
    const std::string_view version = program.substr(interpreter.size());
    // An empty rest counts as a version too, so the exact name matches; "pythonw" leaves "w" and
    // is refused.
    return version.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Smaller priority first; equal priorities keep their order.
void SortByPriority(std::vector<WordsFileInfo>& languages) {
    std::stable_sort(
        languages.begin(), languages.end(),
        [](const WordsFileInfo& a, const WordsFileInfo& b) { return a.priority < b.priority; });
}

// From the surest claim to the loosest. HowClaimed reports the first of these that an entry
// reaches, and FindLanguageForFile asks for one after the other.
enum class NameClaim { kWholeName, kExtension, kPrefix, kNone };

// How one EXTENSIONS entry claims a file name: "Makefile", "mk", or "Makefile.*", which
// claims "Makefile.am" and "Makefile.in" but not "Makefile" itself.
NameClaim HowClaimed(std::string_view claimed, std::string_view fileName,
                     std::string_view extension) {
    if (EqualsIgnoringAsciiCase(claimed, fileName))
        return NameClaim::kWholeName;
    if (!extension.empty() && EqualsIgnoringAsciiCase(claimed, extension))
        return NameClaim::kExtension;
    if (claimed.ends_with(".*")) {
        // Drops the star but keeps the dot, and the file name must be longer than that, so
        // "Makefile." is not claimed either.
        const std::string_view prefix = claimed.substr(0, claimed.size() - 1);
        if (fileName.size() > prefix.size() &&
            EqualsIgnoringAsciiCase(prefix, fileName.substr(0, prefix.size())))
            return NameClaim::kPrefix;
    }
    return NameClaim::kNone;
}

}  // namespace

// atoi's reading (blanks, sign, digits up to the first other character), saturated to 32 bits.
int32_t ParseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capped at 2147483648 after each digit, so a long number cannot overflow 64 bits. The cap
        // is one above INT32_MAX because "-2147483648" must still come out exactly; without the
        // sign the clamp below makes it 2147483647.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{INT32_MAX} + 1);
    }
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Reads the file directly, without the index. The path is filled in here because
// ParseWordsFileHeader sees only the line.
std::optional<WordsFileInfo> ReadWordsFileHeader(const std::string& path) {
    const std::optional<std::string> line = ReadFirstLine(path);
    if (!line)
        return std::nullopt;
    std::optional<WordsFileInfo> info = ParseWordsFileHeader(*line);
    if (info)
        info->path = path;
    return info;
}

std::optional<WordsFileInfo> ParseWordsFileHeader(std::string_view firstLine) {
    const std::string line(firstLine);
    // Tag and keys are searched here, so they match in any case; the offsets found are then used
    // on line, which needs both strings to correspond byte for byte.
    const std::string upper = ToUpperAscii(line);
    const size_t tag = upper.find(kHeaderTag);
    if (tag == std::string::npos)
        return std::nullopt;

    WordsFileInfo info;
    // Each pass takes the first NAME at or after p, else the first COMMAND, else PRIORITY.
    size_t p = tag + kHeaderTag.size();
    // Each key found moves p forward, so the loop ends. Because NAME is sought first, a COMMAND
    // standing before the next NAME is passed over: with COMMAND="X" NAME="Y" no command is found
    // and the header is refused.
    for (;;) {
        bool found = false;
        if (auto name = TakeValue(upper, "NAME=\"", p, found); found) {
            if (name)
                info.name = line.substr(name->first, name->second);
        } else if (auto command = TakeValue(upper, "COMMAND=\"", p, found); found) {
            // Kept in upper case, so that WithUserLanguages and FindLanguageByCommand can compare
            // commands with a plain ==.
            if (command)
                info.command = upper.substr(command->first, command->second);
        } else if (auto priority = TakeValue(upper, "PRIORITY=\"", p, found); found) {
            if (priority) {
                info.priority =
                    ParseInteger(std::string_view(line).substr(priority->first, priority->second));
            }
        } else {
            break;
        }
    }
    // Name and command are required; without PRIORITY the field keeps its default.
    if (info.name.empty() || info.command.empty())
        return std::nullopt;
    // Optional, after the three above, in this order.
    bool found = false;
    // When EXTENSIONS is absent p stays put and INTERPRETERS can still be found; when it stands
    // behind INTERPRETERS, the latter is passed over.
    if (auto extensions = TakeValue(upper, "EXTENSIONS=\"", p, found))
        info.extensions = SplitWords(line.substr(extensions->first, extensions->second));
    if (auto interpreters = TakeValue(upper, "INTERPRETERS=\"", p, found))
        info.interpreters = SplitWords(line.substr(interpreters->first, interpreters->second));
    return info;
}

// A user language replaces each shipped one with the same command. If the user directory is
// missing or holds no words files, the list comes back unchanged.
std::vector<WordsFileInfo> WithUserLanguages(std::vector<WordsFileInfo> languages,
                                             const std::string& userDirectory,
                                             const std::string& indexDirectory) {
    std::optional<std::vector<WordsFileInfo>> user =
        LoadLanguageRegistry(userDirectory, indexDirectory);
    if (!user)
        return languages;
    std::erase_if(languages, [&](const WordsFileInfo& shipped) {
        return std::any_of(user->begin(), user->end(), [&](const WordsFileInfo& own) {
            return own.command == shipped.command;
        });
    });
    // Appended at the end, so after the stable sort shipped languages come before the user's at
    // equal priority.
    languages.insert(languages.end(), user->begin(), user->end());
    SortByPriority(languages);
    return languages;
}

// Gives nullopt when the directory is missing or has no candidate files, but an empty list when
// there are files and none has a valid header.
std::optional<std::vector<WordsFileInfo>> LoadLanguageRegistry(const std::string& directory,
                                                               const std::string& indexDirectory) {
    if (directory.empty() || !DirectoryExists(directory))
        return std::nullopt;
    // The lines come in file-name order, which therefore decides between equal priorities. An
    // empty indexDirectory means reading the files without an index.
    const std::vector<FirstLine> candidates = ReadFirstLines(directory, {indexDirectory});
    if (candidates.empty())
        return std::nullopt;
    std::vector<WordsFileInfo> languages;
    for (const FirstLine& candidate : candidates) {
        std::optional<WordsFileInfo> info =
            candidate.line ? ParseWordsFileHeader(*candidate.line) : std::nullopt;
        if (info) {
            info->path = candidate.path;
            languages.push_back(std::move(*info));
        }
    }
    SortByPriority(languages);
    return languages;
}

// An override stands alone: the usual places are not tried after it, even if it does not exist.
std::vector<std::string> WordsDirectoryCandidates(const std::string& overrideDir,
                                                  const std::string& moduleDirectory) {
    if (!overrideDir.empty())
        return {overrideDir};
    return {moduleDirectory + "/words", moduleDirectory + "/../share/tintora/words"};
}

// The first existing candidate wins; an empty result makes LoadLanguageRegistry return nullopt.
std::string FindWordsDirectory(const std::string& overrideDir, const std::string& moduleDirectory) {
    for (const std::string& candidate : WordsDirectoryCandidates(overrideDir, moduleDirectory)) {
        if (DirectoryExists(candidate))
            return candidate;
    }
    return {};
}

// An unknown key gives 0, the first language, which a caller cannot tell from a real match there;
// an empty list gives 0 as well.
size_t FindLanguageByCommand(const std::vector<WordsFileInfo>& languages, std::string_view key) {
    const std::string upper = ToUpperAscii(key);
    const auto match =
        std::find_if(languages.begin(), languages.end(),
                     [&](const WordsFileInfo& info) { return info.command == upper; });
    return match == languages.end() ? 0 : static_cast<size_t>(match - languages.begin());
}

std::optional<size_t> FindLanguageForFile(const std::vector<WordsFileInfo>& languages,
                                          std::string_view fileName, std::string_view firstLine) {
    // The part behind the last dot: "a.tar.gz" gives "gz" and ".bashrc" gives "bashrc".
    const size_t dot = fileName.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
    // A whole name is the surest claim, a prefix the loosest: "Makefile.in" is Make's even
    // where a language claims "in", and "Makefile.PL" stays with the one that claims "pl".
    for (const NameClaim tier :
         {NameClaim::kWholeName, NameClaim::kExtension, NameClaim::kPrefix}) {
        // The tiers form the outer loop, so a whole name claimed by the last language beats an
        // extension claimed by the first. Within a tier the lower index wins.
        for (size_t i = 0; i < languages.size(); ++i) {
            for (const std::string& claimed : languages[i].extensions) {
                if (HowClaimed(claimed, fileName, extension) == tier)
                    return i;
            }
        }
    }
    // The "#!" line counts only when no language claims the file's name.
    const std::string program = InterpreterOf(firstLine);
    if (program.empty())
        return std::nullopt;
    for (size_t i = 0; i < languages.size(); ++i) {
        for (const std::string& interpreter : languages[i].interpreters) {
            if (RunsAs(program, interpreter))
                return i;
        }
    }
    return std::nullopt;
}

// An index out of range, negative ones included, falls back to the first language, so languages
// must not be empty. The reference points into the vector and lasts only as long as its element.
const std::string& GetWordsFilePath(const std::vector<WordsFileInfo>& languages, long index) {
    const bool inRange = index >= 0 && static_cast<size_t>(index) < languages.size();
    return languages[inRange ? static_cast<size_t>(index) : 0].path;
}

}  // namespace tintora
