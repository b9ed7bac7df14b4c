// The batch road: one source file converted into one HTML file, no window.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/profile_report.h"
#include "html/fragment_writer.h"
#include "lang/theme.h"
#include "platform/code_page.h"

namespace tintora {

class LanguageCache;

inline constexpr char kStandardStream[] = "-";

struct BatchRequest {
    std::string sourcePath;  // "-" reads the input stream
    std::string outputPath;  // "-" writes the output stream
    std::string wordsPath;   // the chosen language's words file
    // Write the complete page instead of the bare fragment (html and css; RTF is a whole
    // document anyway, and terminal text has no page).
    bool page = false;
    std::string stylesheet = {};  // the CSS form's page holds it
    // The code page of the source and the output, or "auto": found from the source. Words
    // files are read in it too (each found from its own bytes under "auto").
    std::string encoding = AnsiCodePage();
    // Shared, unchanged, by the conversions of a run.
    std::shared_ptr<const FragmentOptions> fragment = std::make_shared<const FragmentOptions>();
    bool profile = false;  // measure what each rule costs
    // The look of every role, the page and the fragment's background; none: the words files'
    // own colours.
    const Theme* theme = nullptr;
    // Create the output's missing directories, once the source has been read: a run whose
    // every source fails leaves no empty directory behind.
    bool makeOutputDirectory = false;
    // When set, shares the compiled language with the run's other conversions.
    LanguageCache* languages = nullptr;
};

struct BatchResult {
    std::string message;     // for the user when the conversion failed; empty on success
    std::string codePage;    // the source's code page, once it was read
    RuleProfile profile;     // with BatchRequest::profile
    StageTimes stages = {};  // with BatchRequest::profile
    bool ok() const { return message.empty(); }
};

// Reads the source in text mode (each line ends in "\n"), converts it and writes the result.
// An output that is the source itself is refused before anything is read; a source that
// cannot be read, or whose lines do not reach the lines asked for, creates no output; an
// output file is replaced whole or not at all.
BatchResult BatchConvert(const BatchRequest& request, std::istream& in, std::ostream& out);

}  // namespace tintora
