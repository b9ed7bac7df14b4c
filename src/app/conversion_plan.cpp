// Planning a run's jobs: the sources as given, or the walk over directory trees.
#include "app/conversion_plan.h"

#include <algorithm>
#include <filesystem>

#include "app/failure_messages.h"
#include "platform/translation.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// The name a tree is mirrored under: "src/" and "/x/src" give "src"; "." gives nothing.
fs::path MirrorName(const std::string& tree) {
    fs::path normal = fs::path(tree).lexically_normal();
    if (!normal.has_filename())
        normal = normal.parent_path();
    const fs::path name = normal.filename();
    return name == "." || name == ".." ? fs::path() : name;
}

bool IsHidden(const fs::path& path) {
    return path.filename().string().starts_with('.');
}

Job Settled(const fs::path& source, Outcome outcome, std::string message) {
    return {source.string(), {}, false, outcome, std::move(message)};
}

// Walks the directory trees, adding a job for each entry that is not a directory to enter.
class TreeWalk {
  public:
    TreeWalk(const std::string& outputDir, const std::string& suffix, std::vector<Job>& jobs)
        : outputDir_(outputDir), suffix_(suffix), jobs_(jobs) {}

    void AddDirectory(const fs::path& directory, const fs::path& mirror) {
        std::error_code error;
        fs::directory_iterator it(directory, error);
        for (const fs::directory_iterator end; !error && it != end; it.increment(error))
            AddEntry(*it, mirror / it->path().filename());
        if (error)
            jobs_.push_back(Settled(directory, Outcome::Failed,
                                    CannotOpenMessage(directory.string(), error.value())));
    }

  private:
    void AddEntry(const fs::directory_entry& entry, const fs::path& mirror) {
        // The entry's own type comes with the directory listing, so a tree's files are not
        // each asked for it again; what a link points to is.
        std::error_code error;
        const bool link = entry.is_symlink(error);
        if (!link && entry.is_directory(error)) {
            if (!IsHidden(entry.path()) && !fs::equivalent(entry.path(), outputDir_, error))
                AddDirectory(entry.path(), mirror);
            return;
        }
        // A link is taken for what it points to; one that points nowhere fails when opened.
        if (link && entry.is_directory(error)) {
            jobs_.push_back(
                Settled(entry.path(), Outcome::Skipped,
                        TrFormat("%1% is a link to a directory.", {entry.path().string()})));
        } else if (entry.is_other(error)) {
            jobs_.push_back(
                Settled(entry.path(), Outcome::Skipped,
                        TrFormat("%1% is not a regular file.", {entry.path().string()})));
        } else {
            jobs_.push_back({entry.path().string(), mirror.string() + suffix_, true, {}, {}});
        }
    }

    const std::string& outputDir_;
    const std::string& suffix_;
    std::vector<Job>& jobs_;
};

// The jobs of one source of -d: a file as it is, a tree when recursive.
void AddSource(const std::string& source, const std::string& outputDir, bool recursive,
               const std::string& suffix, std::vector<Job>& jobs) {
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    if (!fs::is_directory(status)) {
        jobs.push_back({source,
                        (fs::path(outputDir) / fs::path(source).filename()).string() + suffix,
                        false,
                        {},
                        {}});
        return;
    }
    if (!recursive) {
        jobs.push_back(
            Settled(source, Outcome::Failed,
                    TrFormat("%1% is a directory (-r converts the files in it).", {source})));
        return;
    }
    std::vector<Job> found;
    TreeWalk(outputDir, suffix, found)
        .AddDirectory(source, fs::path(outputDir) / MirrorName(source));
    std::sort(found.begin(), found.end(),
              [](const Job& a, const Job& b) { return a.source < b.source; });
    jobs.insert(jobs.end(), found.begin(), found.end());
}

}  // namespace

std::vector<Job> PlanJobs(const std::vector<std::string>& sources, const std::string& output,
                          const std::string& outputDir, bool recursive, const std::string& suffix) {
    std::vector<Job> jobs;
    if (!output.empty()) {
        jobs.push_back({sources.front(), output, false, {}, {}});
        return jobs;
    }
    for (const std::string& source : sources)
        AddSource(source, outputDir, recursive, suffix, jobs);
    return jobs;
}

}  // namespace tintora
