// Planning the outputs of one run, then converting them on several threads.
#include "app/file_conversions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "app/conversion_plan.h"
#include "app/failure_messages.h"
#include "app/profile_report.h"
#include "engine/compiled_language.h"
#include "html/output_writer.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// RunJob fills one of these without holding the mutex and Report then counts it under the mutex.
// The outcome starts as Failed, so an early return that sets only a message is already a failure.
struct JobResult {
    Outcome outcome = Outcome::Failed;
    std::string message;
    std::string language;
    bool languageUnknown = false;  // then the run ends with the hint to choose one
    std::string codePage;
    uintmax_t bytes = 0;
    RuleProfile profile;
    StageTimes stages;
};

}  // namespace

// The checks run in order and the first that applies is the one reported. An empty string means
// that no check objected.
std::string FileConversionUsageError(const FileConversionRequest& request,
                                     const std::vector<WordsFileInfo>& languages) {
    if (!request.output.empty() && !request.outputDir.empty())
        return Tr("-o and -d cannot be used together");
    if (request.recursive && request.outputDir.empty())
        return Tr("-r needs -d DIR");
    // PlanJobs takes sources.front() when an output is given, so an empty list must not get past
    // here.
    if (request.sources.empty())
        return Tr("no SOURCE given");
    // PlanJobs plans only the first source for -o; further ones would be dropped without a word.
    if (!request.output.empty() && request.sources.size() != 1)
        return Tr("-o takes exactly one SOURCE");
    const bool readsInput = std::find(request.sources.begin(), request.sources.end(),
                                      kStandardStream) != request.sources.end();
    // With -d an output is named after its source, and "-" has no file name to build on.
    if (readsInput && request.output.empty())
        return Tr("standard input cannot be converted with -d; use -o FILE or SOURCE OUTPUT KEY");
    // Without a key the language comes from the file's name or a first line read ahead of the
    // conversion, and "-" has no telling name.
    if (readsInput && request.languageKey.empty())
        return Tr("standard input needs the language: -l KEY");
    // Only the key is put in upper case, so "cpp" matches a language whose command is "CPP", while
    // a command holding small letters would match no key.
    if (!request.languageKey.empty() &&
        std::none_of(languages.begin(), languages.end(), [&](const WordsFileInfo& language) {
            return language.command == ToUpperAscii(request.languageKey);
        })) {
        return TrFormat("unknown language '%1%' ('tintora --list-languages' shows the keys)",
                        {request.languageKey});
    }
    return {};
}

namespace {

// The first line of a file, for its "#!" program; a UTF-8 byte-order mark is passed over.
// Nothing, with errno saying why, when the file cannot be read.
std::optional<std::string> FirstLine(const std::string& path) {
    std::optional<std::string> head = ReadFileHead(path, 256);
    if (!head)
        return std::nullopt;
    // The mark's three bytes would otherwise stand before "#!" and hide it.
    if (head->starts_with("\xEF\xBB\xBF"))
        head->erase(0, 3);
    // With no line feed in the head, find gives npos and substr returns all that was read. A
    // carriage return before the line feed stays in the result.
    return head->substr(0, head->find('\n'));
}

// Runs the jobs on several threads, reporting as they finish.
class Runner {
  public:
    Runner(const FileConversionRequest& request, const std::vector<WordsFileInfo>& languages,
           std::istream& in, std::ostream& out, std::ostream& err)
        : request_(request), languages_(languages), in_(in), out_(out), err_(err) {}

    // A job that fails before it can run.
    void Fail(const std::string& message) {
        // Takes no lock, so it may be called only before Run starts its threads. The failure
        // counts in the summary and the exit status, but not in the progress line's done and
        // total.
        ++failed_;
        Line(message);
    }

    int Run(const std::vector<Job>& jobs) {
        start_ = Clock::now();
        total_ = jobs.size();
        // The calling thread counts as one. With 8 allowed and 3 jobs, 3 threads work; with no
        // jobs, or 0 allowed, max still leaves 1.
        const unsigned threads =
            std::max(1u, std::min<unsigned>(request_.jobs, static_cast<unsigned>(jobs.size())));
        // The atomic increment gives each index to exactly one thread. Jobs are thus started in
        // planned order but reported in the order they finish.
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t i; (i = next++) < jobs.size();)
                Report(jobs[i], RunJob(jobs[i]));
        };
        std::vector<std::thread> workers;
        // Counts from 1 because the calling thread does its share through the work() call below.
        for (unsigned t = 1; t < threads; ++t)
            workers.emplace_back(work);
        work();
        // The workers use next and jobs by reference, so they must end before Run returns. After
        // the joins, Finish and the exit status can read the counters without the mutex.
        for (std::thread& worker : workers)
            worker.join();
        Finish();
        return failed_ > 0 ? 1 : 0;
    }

  private:
    // Runs on several threads at once without the mutex, so it must not touch the counters or
    // err_; what it learns goes back in the result for Report.
    JobResult RunJob(const Job& job) {
        JobResult result;
        // A settled job has an empty output and must never reach BatchConvert; the planner's
        // outcome and message are passed on as they are.
        if (job.settled) {
            result.outcome = *job.settled;
            result.message = job.message;
            return result;
        }
        std::optional<size_t> language;
        if (!request_.languageKey.empty()) {
            language = FindLanguageByCommand(languages_, request_.languageKey);
        } else {
            // A name decides before a first line, which is read only when no name claims the
            // file: opening each source twice is a good share of a small file's time.
            const std::string name = fs::path(job.source).filename().string();
            language = FindLanguageForFile(languages_, name, {});
            if (!language) {
                const std::optional<std::string> firstLine = FirstLine(job.source);
                if (!firstLine) {
                    // errno still holds the reason from FirstLine, so no other call may come
                    // between the two. Such a file fails even when it was found in a tree.
                    result.message = CannotOpenMessage(job.source, errno);
                    return result;
                }
                language = FindLanguageForFile(languages_, name, *firstLine);
            }
        }
        if (!language) {
            result.outcome = job.foundInTree ? Outcome::Skipped : Outcome::Failed;
            result.message = TrFormat("The language of %1% is not known.", {job.source});
            result.languageUnknown = true;
            return result;
        }
        const WordsFileInfo& info = languages_[*language];
        result.language = info.name;
        // Each job changes its own copy, since request_ is read by all the threads.
        BatchRequest batch = request_.settings;
        batch.sourcePath = job.source;
        batch.outputPath = job.output;
        batch.wordsPath = info.path;
        batch.languages = &compiledLanguages_;
        // The planner only names the mirrored directories of a tree and creates none of them.
        batch.makeOutputDirectory = !request_.outputDir.empty();
        const BatchResult converted = BatchConvert(batch, in_, out_);
        // The size serves only the speed in the progress line, so the file system is not asked for
        // it when that line is off.
        if (ShowsProgress() && job.source != kStandardStream) {
            std::error_code error;
            result.bytes = fs::file_size(job.source, error);
        }
        result.outcome = converted.ok() ? Outcome::Converted : Outcome::Failed;
        result.message = converted.message;
        result.codePage = converted.codePage;
        result.profile = converted.profile;
        result.stages = converted.stages;
        return result;
    }

    // The lock is held to the end, so the counters agree with each other and lines from different
    // threads do not mix. Line and ShowProgress rely on it and must not lock again: std::mutex is
    // not recursive.
    void Report(const Job& job, const JobResult& result) {
        const std::lock_guard lock(mutex_);
        ++done_;
        bytes_ += result.bytes;
        if (!result.profile.empty())
            Line(FormatProfile(result.profile, result.stages, job.source));
        switch (result.outcome) {
            case Outcome::Converted:
                ++converted_;
                if (request_.verbose) {
                    Line(job.source + " -> " + job.output + " (" + result.language + ", " +
                         result.codePage + ")");
                }
                break;
            case Outcome::Skipped:
                ++skipped_;
                // Skipped files are named only with --verbose; failures below are printed even
                // with --quiet.
                if (request_.verbose)
                    Line(TrFormat("%1% (skipped)", {result.message}));
                break;
            case Outcome::Failed:
                ++failed_;
                // Only failures ask for the closing hint. A tree's files of unknown language are
                // skipped and do not.
                noLanguage_ = noLanguage_ || result.languageUnknown;
                Line(result.message);
                break;
        }
        ShowProgress(false);
    }

    // One line of its own, clear of the progress line.
    void Line(const std::string& text) {
        // Goes back to the start of the line and erases it to its end. The flag is cleared below
        // because the text ends with a line feed, so the next progress line starts on a line of
        // its own.
        if (progressShown_)
            err_ << "\r\x1b[K";
        err_ << text << '\n';
        progressShown_ = false;
    }

    bool ShowsProgress() const {
        return request_.showProgress && !request_.quiet && !request_.outputDir.empty();
    }

    void ShowProgress(bool final) {
        if (!ShowsProgress())
            return;
        const Clock::time_point now = Clock::now();
        // Redraws at most once in 100 ms, however fast files finish. Report has already updated
        // the counters, so a later redraw includes the reports passed over here.
        if (!final && now - lastProgress_ < std::chrono::milliseconds(100))
            return;
        lastProgress_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::ostringstream line;
        std::ostringstream speed;
        // Megabytes of 1,000,000 bytes: 5,000,000 bytes in 2 seconds give "2.5". The test keeps a
        // zero duration from being divided by.
        speed << std::fixed << std::setprecision(1)
              << (seconds > 0 ? static_cast<double>(bytes_) / 1e6 / seconds : 0.0);
        line << '\r'
             << TrFormat("%1%/%2% files, %3% MB/s",
                         {std::to_string(done_), std::to_string(total_), speed.str()});
        // The erase removes what a longer earlier line left behind, and the flush is needed
        // because no line feed follows.
        err_ << line.str() << "\x1b[K" << std::flush;
        progressShown_ = true;
    }

    void Finish() {
        if (progressShown_)
            err_ << "\r\x1b[K";
        // Printed once for the run, however many files failed for want of a language.
        if (noLanguage_)
            err_ << "tintora: "
                 << Tr("choose the language with -l KEY ('tintora --list-languages' shows the "
                       "keys)")
                 << '\n';
        if (!request_.outputDir.empty() && !request_.quiet) {
            // The count of converted files picks the singular or plural text: 1, 2 and 0 give "1
            // file converted, 2 skipped, 0 failed".
            err_ << TrPluralFormat("%1% file converted, %2% skipped, %3% failed",
                                   "%1% files converted, %2% skipped, %3% failed", converted_,
                                   {std::to_string(converted_), std::to_string(skipped_),
                                    std::to_string(failed_)})
                 << '\n';
        }
        err_.flush();
    }

    // These are references, so the caller's request, languages and streams must outlive the
    // Runner.
    const FileConversionRequest& request_;
    const std::vector<WordsFileInfo>& languages_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    // Each words file is read and compiled once for all the files of its language.
    LanguageCache compiledLanguages_;
    // Guards err_ and the counters and flags below while workers run. start_ and total_ are set
    // before the first thread starts and only read after that.
    std::mutex mutex_;
    Clock::time_point start_, lastProgress_;
    size_t total_ = 0, done_ = 0, converted_ = 0, skipped_ = 0, failed_ = 0;
    uintmax_t bytes_ = 0;
    bool noLanguage_ = false;
    bool progressShown_ = false;
};

// Later jobs that would overwrite an earlier job's output fail instead.
std::vector<Job> WithoutCollisions(std::vector<Job> jobs, Runner& runner) {
    // Holds normalized paths, so "out/./a.html" and "out/a.html" count as the same output. For
    // example, x/a.c and y/a.c given with -d out both lead to out/a.c.html, and the second fails.
    std::set<std::string> outputs;
    std::vector<Job> kept;
    for (Job& job : jobs) {
        // Settled jobs are let through first: their outputs are all empty and would collide with
        // each other. Standard output is no file and is not recorded either.
        if (!job.settled && job.output != kStandardStream &&
            !outputs.insert(fs::path(job.output).lexically_normal().string()).second) {
            runner.Fail(TrFormat("Another source is already written to %1% (%2%).",
                                 {job.output, job.source}));
            continue;
        }
        kept.push_back(std::move(job));
    }
    return kept;
}

}  // namespace

int RunFileConversions(const FileConversionRequest& request,
                       const std::vector<WordsFileInfo>& languages, std::istream& in,
                       std::ostream& out, std::ostream& err) {
    Runner runner(request, languages, in, out, err);
    // Planning and the collision check finish before Run starts a thread, as Fail requires. The
    // suffix comes from settings.fragment, which must therefore be set.
    return runner.Run(WithoutCollisions(
        PlanJobs(request.sources, request.output, request.outputDir, request.recursive,
                 std::string(OutputSuffix(request.settings.fragment->format))),
        runner));
}

}  // namespace tintora
