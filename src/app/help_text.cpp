// The texts of --help and --list-languages.
#include "app/help_text.h"

#include <algorithm>
#include <ostream>

#include "platform/ascii.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// One entry per option and per variable, so that a new one is a new entry for translators.
constexpr const char* kOptions[] = {
    N_("  -o, --output FILE      convert the one SOURCE into FILE\n"),
    N_("  -d, --output-dir DIR   convert each SOURCE into DIR/<name>.html\n"),
    N_("  -r, --recursive        the SOURCEs are directory trees, mirrored under DIR;\n"
       "                         files of no known language are skipped\n"),
    N_("  -l, --language KEY     use this language instead of finding it\n"),
    N_("  -j, --jobs N           conversions side by side (default: one per CPU)\n"),
    N_("  --line-numbers         a number before each line\n"),
    N_("  --tab-width N          expand tabs to spaces at this width\n"),
    N_("  --page                 write the complete preview page instead of the bare "
       "fragment\n"),
    N_("  -f, --format NAME      html (the <font> fragment, the default), css (spans with\n"
       "                         classes named by role), rtf (a whole RTF document) or\n"
       "                         ansi (terminal colours); -d writes .html, .rtf, .ansi\n"),
    N_("  --css-file FILE        with --format css: write the theme's stylesheet to FILE\n"),
    N_("  --colors 256           with --format ansi: xterm's 256 colours, not 24-bit ones\n"),
    N_("  --lines A:B            write only lines A to B (also A: and :B), painted as in\n"
       "                         the whole file and numbered with their own numbers\n"),
    N_("  --line-start N         number the first written line N\n"),
    N_("  --mark-lines LIST      mark these lines (3,5-8): the theme's marked-line\n"
       "                         background in css, rtf and ansi; underlined in html\n"),
    N_("  --encoding NAME        code page of sources, words files and output: auto (the\n"
       "                         default: found for each file) or an ASCII-compatible iconv\n"
       "                         name (CP932, UTF-8, EUC-JP, ...)\n"),
    N_("  --words-dir DIR        directory of the words files\n"),
    N_("  --theme NAME           colours, bold and italic of each role, and the background,\n"
       "                         from this theme (a name or a theme file's path)\n"),
    N_("  --list-themes          print name, kind (light or dark) and path of each theme\n"),
    N_("  --no-config            ignore the config file\n"),
    N_("  -q, --quiet            no progress line and no summary\n"),
    N_("  --verbose              one line per file with its language and code page\n"),
    N_("  --profile              each rule's search time, matches and painted characters,\n"
       "                         slowest first (to standard error)\n"),
    N_("  --check [WORDSFILE]... check words files (default: all of the words directory):\n"
       "                         one line per finding, exit 1 when there is an error\n"),
    N_("  --list-languages       print key, name, priority, path, extensions and\n"
       "                         interpreters of each language\n"),
    N_("  -h, --help             print this help and exit\n"),
    N_("  --version              print the version and exit\n"),
    N_("  --                     end of options (a file named --help can follow)\n"),
};

// Constants cannot be translated when they are initialized, so the entries stay in English here
// and PrintHelp passes each one to Tr. An entry carries its own line feeds, since PrintHelp adds
// none, and its continuation lines are indented by 21 spaces to stay under the descriptions.
constexpr const char* kEnvironment[] = {
    N_("  TINTORA_ENCODING   as --encoding (default auto)\n"),
    N_("  TINTORA_WORDS_DIR  as --words-dir (default: words/ beside the program, then\n"
       "                     ../share/tintora/words)\n"),
    N_("  TINTORA_THEME      as --theme (default: the words files' own colours)\n"),
    N_("  TINTORA_CONFIG     the config file of default options, one a line (default:\n"
       "                     $XDG_CONFIG_HOME/tintora/config, ~/.config/tintora/config)\n"),
    N_("  XDG_DATA_HOME      your own words files and themes are in $XDG_DATA_HOME/tintora/\n"
       "                     words and themes (default ~/.local/share/tintora/...)\n"),
};

// Puts one space between words and none at the ends: "cpp" and "h" give "cpp h". An empty list
// gives an empty string, so PrintLanguages still writes the field's tabs and the later columns
// keep their places.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

}  // namespace

// Settles the code page first, then either returns the text untouched or converts it to UTF-8.
// PrintLanguages and PrintHelp both send names through here, so a language reads the same in both
// lists.
std::string ForTerminal(const std::string& text, const std::string& encoding) {
    // With "auto" the code page is found from this text alone, so two names in one list may be
    // read in different code pages. A named encoding is taken as given, with no detection.
    const std::string codePage =
        encoding == kAutoCodePage ? ToTextInput(text, kAutoCodePage).codePage : encoding;
    // ASCII reads the same in such a code page as in UTF-8; no converter need be loaded.
    if (std::all_of(text.begin(), text.end(), [](char byte) { return IsAscii(byte); }) &&
        CodePageKeepsAscii(codePage))
        return text;
    // Reached when the text has a byte outside ASCII, or when its code page gives ASCII bytes
    // another meaning. Both conditions of the shortcut above are needed: bytes that look like
    // ASCII prove nothing in a code page that does not keep it.
    return Encode(Decode(text, codePage), "UTF-8");
}

// Only the name is converted. The key, path, extensions and interpreters are written as they are
// held, whatever the encoding.
void PrintLanguages(std::ostream& out, const std::vector<WordsFileInfo>& languages,
                    const std::string& encoding) {
    for (const WordsFileInfo& info : languages) {
        // The fields are separated by tabs, and the lists inside a field by spaces. A language
        // without extensions or interpreters still gets all six fields, so the column numbers hold
        // for every line.
        out << info.command << '\t' << ForTerminal(info.name, encoding) << '\t' << info.priority
            << '\t' << info.path << '\t' << JoinWords(info.extensions) << '\t'
            << JoinWords(info.interpreters) << '\n';
    }
}

// Returns the line instead of printing it, so that a caller can choose the stream; PrintHelp
// starts its own text with it.
std::string BatchUsage() {
    return Tr("Usage: tintora [OPTION]... SOURCE OUTPUT KEY\n");
}

// Writes the sections in a fixed order and takes the languages in the order given. Descriptions
// and headings go through Tr, while the further usage forms are written as they stand.
void PrintHelp(std::ostream& out, const std::vector<WordsFileInfo>& languages,
               const std::string& encoding) {
    // BatchUsage ends with a line feed, so the other forms follow on lines of their own. Their
    // seven spaces are the width of "Usage: ", which puts each "tintora" under the first one.
    out << BatchUsage()
        << "       tintora [OPTION]... -o OUTPUT SOURCE\n"
           "       tintora [OPTION]... -d DIR SOURCE...\n"
           "       tintora [OPTION]... -d DIR -r TREE...\n"
           "       tintora [SOURCE]\n"
        << Tr("Convert SOURCE into syntax-coloured HTML in OUTPUT, using the language whose key "
              "is KEY.\n"
              "With -o or -d the language is found from each file's name or its \"#!\" line;\n"
              "-d writes DIR/<name>.html for each SOURCE, or mirrors whole TREEs with -r.\n"
              "With no more than two arguments and no -o, -d or -r, open the window: SOURCE is\n"
              "loaded into it (a second argument only reminds you of the missing KEY).\n"
              "SOURCE or OUTPUT \"-\" means standard input or standard output.\n")
        << '\n'
        << Tr("Options:\n");
    // Each entry is translated separately, so one without a translation does not affect its
    // neighbours. A new entry in kOptions appears here with no other change, at its place in the
    // array.
    for (const char* option : kOptions)
        out << Tr(option);
    out << '\n' << Tr("Environment:\n");
    // Works as for the options: the array decides both the order and the line breaks.
    for (const char* variable : kEnvironment)
        out << Tr(variable);
    // These statuses have to agree with the code that returns them: RunFileConversions gives 1 as
    // soon as one file failed, and skipped files leave it at 0.
    out << '\n'
        << Tr("Exit status: 0 success, 1 conversion failure (any file), 2 usage error.\n") << '\n'
        << Tr("Languages (KEY, name):\n");
    // An empty list gets a line of its own, so the heading never stands over nothing; the loop
    // below then has nothing to print.
    if (languages.empty())
        out << Tr("  none found\n");
    // A shorter form of PrintLanguages with only the key to pass to -l and the name. The encoding
    // matters here too, as names come in the code pages of their words files.
    for (const WordsFileInfo& info : languages)
        out << "  " << info.command << '\t' << ForTerminal(info.name, encoding) << '\n';
}

}  // namespace tintora
