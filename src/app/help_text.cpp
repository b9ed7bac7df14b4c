// The texts of --help and --list-languages.
#include "app/help_text.h"

#include <algorithm>
#include <ostream>

#include "platform/ascii.h"
#include "platform/code_page.h"
#include "platform/code_page_detection.h"

namespace tintora {
namespace {

std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

}  // namespace

std::string ForTerminal(const std::string& text, const std::string& encoding) {
    const std::string codePage =
        encoding == kAutoCodePage ? ToTextInput(text, kAutoCodePage).codePage : encoding;
    // ASCII reads the same in such a code page as in UTF-8; no converter need be loaded.
    if (std::all_of(text.begin(), text.end(), [](char byte) { return IsAscii(byte); }) &&
        CodePageKeepsAscii(codePage))
        return text;
    return Encode(Decode(text, codePage), "UTF-8");
}

void PrintLanguages(std::ostream& out, const std::vector<WordsFileInfo>& languages,
                    const std::string& encoding) {
    for (const WordsFileInfo& info : languages) {
        out << info.command << '\t' << ForTerminal(info.name, encoding) << '\t' << info.priority
            << '\t' << info.path << '\t' << JoinWords(info.extensions) << '\t'
            << JoinWords(info.interpreters) << '\n';
    }
}

void PrintHelp(std::ostream& out, const std::vector<WordsFileInfo>& languages,
               const std::string& encoding) {
    out << kBatchUsage
        << "       tintora [OPTION]... -o OUTPUT SOURCE\n"
           "       tintora [OPTION]... -d DIR SOURCE...\n"
           "       tintora [OPTION]... -d DIR -r TREE...\n"
           "       tintora [SOURCE]\n"
           "Convert SOURCE into syntax-coloured HTML in OUTPUT, using the language whose key is "
           "KEY.\n"
           "With -o or -d the language is found from each file's name or its \"#!\" line;\n"
           "-d writes DIR/<name>.html for each SOURCE, or mirrors whole TREEs with -r.\n"
           "With no more than two arguments and no -o, -d or -r, open the window: SOURCE is\n"
           "loaded into it (a second argument only reminds you of the missing KEY).\n"
           "SOURCE or OUTPUT \"-\" means standard input or standard output.\n"
           "\n"
           "Options:\n"
           "  -o, --output FILE      convert the one SOURCE into FILE\n"
           "  -d, --output-dir DIR   convert each SOURCE into DIR/<name>.html\n"
           "  -r, --recursive        the SOURCEs are directory trees, mirrored under DIR;\n"
           "                         files of no known language are skipped\n"
           "  -l, --language KEY     use this language instead of finding it\n"
           "  -j, --jobs N           conversions side by side (default: one per CPU)\n"
           "  --line-numbers         a number before each line\n"
           "  --tab-width N          expand tabs to spaces at this width\n"
           "  --page                 write the complete preview page instead of the bare "
           "fragment\n"
           "  --encoding NAME        code page of sources, words files and output: auto (the\n"
           "                         default: found for each file) or an ASCII-compatible iconv\n"
           "                         name (CP932, UTF-8, EUC-JP, ...)\n"
           "  --words-dir DIR        directory of the words files\n"
           "  --theme NAME           colours, bold and italic of each role, and the background,\n"
           "                         from this theme (a name or a theme file's path)\n"
           "  --list-themes          print name, kind (light or dark) and path of each theme\n"
           "  --no-config            ignore the config file\n"
           "  -q, --quiet            no progress line and no summary\n"
           "  --verbose              one line per file with its language and code page\n"
           "  --profile              each rule's search time, matches and painted characters,\n"
           "                         slowest first (to standard error)\n"
           "  --check [WORDSFILE]... check words files (default: all of the words directory):\n"
           "                         one line per finding, exit 1 when there is an error\n"
           "  --list-languages       print key, name, priority, path, extensions and\n"
           "                         interpreters of each language\n"
           "  -h, --help             print this help and exit\n"
           "  --version              print the version and exit\n"
           "  --                     end of options (a file named --help can follow)\n"
           "\n"
           "Environment:\n"
           "  TINTORA_ENCODING   as --encoding (default auto)\n"
           "  TINTORA_WORDS_DIR  as --words-dir (default: words/ beside the program, then\n"
           "                     ../share/tintora/words)\n"
           "  TINTORA_THEME      as --theme (default: the words files' own colours)\n"
           "  TINTORA_CONFIG     the config file of default options, one a line (default:\n"
           "                     $XDG_CONFIG_HOME/tintora/config, ~/.config/tintora/config)\n"
           "  XDG_DATA_HOME      your own words files and themes are in $XDG_DATA_HOME/tintora/\n"
           "                     words and themes (default ~/.local/share/tintora/...)\n"
           "\n"
           "Exit status: 0 success, 1 conversion failure (any file), 2 usage error.\n"
           "\n"
           "Languages (KEY, name):\n";
    if (languages.empty())
        out << "  none found\n";
    for (const WordsFileInfo& info : languages)
        out << "  " << info.command << '\t' << ForTerminal(info.name, encoding) << '\n';
}

}  // namespace tintora
