// The command-line forms for one or many files: -o OUTPUT SOURCE, -d DIR SOURCE..., and
// -d DIR -r TREE..., with the language found for each file unless one is given.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/batch_convert.h"
#include "lang/language_registry.h"

namespace tintora {

struct FileConversionRequest {
    std::vector<std::string> sources;  // files, or with recursive directory trees
    std::string output;                // -o: the one source's output ("-": standard output)
    std::string outputDir;             // -d: outputs go here, as <name>.html
    bool recursive = false;
    std::string languageKey;    // empty: found for each file from its name and "#!" line
    unsigned jobs = 1;          // conversions side by side
    bool quiet = false;         // no progress line and no summary
    bool verbose = false;       // one line per file: its language and code page
    bool showProgress = false;  // standard error is a terminal
    BatchRequest settings;      // page, encoding and fragment options for every file
};

// The usage error of a request (options that do not go together, an unknown key), or empty.
std::string FileConversionUsageError(const FileConversionRequest& request,
                                     const std::vector<WordsFileInfo>& languages);

// Runs a request that has no usage error; returns the exit status. Failures are reported with their
// paths on err and the others still run; the summary line "N files converted, M skipped,
// K failed" ends a run of -d.
int RunFileConversions(const FileConversionRequest& request,
                       const std::vector<WordsFileInfo>& languages, std::istream& in,
                       std::ostream& out, std::ostream& err);

}  // namespace tintora
