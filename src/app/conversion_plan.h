// Which files a run of -o or -d converts, and into which outputs: the sources as given, or
// every file of directory trees, mirrored under the output directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintora {

enum class Outcome { Converted, Skipped, Failed };

struct Job {
    std::string source;
    std::string output;
    bool foundInTree = false;  // then a file with no language is skipped, not a failure
    // Known while planning: a source that cannot be converted, or a tree entry that is not a
    // file to convert; message says which and why.
    std::optional<Outcome> settled;
    std::string message;
};

// The jobs of -o OUTPUT SOURCE (output given) or -d DIR SOURCE... (recursive: the sources are
// trees), each output in a directory named after its source with suffix added. In a tree, hidden
// directories and the output directory are neither entered nor counted; every other entry is a job:
// regular files and links to them are converted, special files (FIFOs, sockets, devices) and links
// to directories are skipped without being opened, and a directory that cannot be read fails. Jobs
// of a tree come in path order.
std::vector<Job> PlanJobs(const std::vector<std::string>& sources, const std::string& output,
                          const std::string& outputDir, bool recursive,
                          const std::string& suffix = ".html");

}  // namespace tintora
