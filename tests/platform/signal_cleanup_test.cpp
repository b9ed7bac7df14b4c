/*
 * Checks what is left on disk after a terminating signal hits a process that has registered files
 * for removal. The set-up and the raise run in a forked child, since the signal has to really end
 * a process; the parent then reads the wait status and looks at the files.
 */
#include "platform/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::FileExists;
using testing::TempDir;

// Runs body in a child process and returns the signal that ended it (0 if none did).
template <typename Body>
int SignalThatEnds(Body body) {
    const pid_t child = ::fork();
    // The child leaves through _exit instead of returning. If it returned, it would carry on with
    // the test, and its copy of the TempDir would delete the directory the parent still has to
    // inspect.
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(SignalCleanupTest, TerminatingSignalsRemoveRegisteredFilesAndStillEndTheProgram) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        TempDir dir;
        const std::string kept = dir.Write("kept", "x");
        const std::string removed = dir.Write("removed", "x");
        const std::string forgotten = dir.Write("forgotten", "x");
        EXPECT_EQ(SignalThatEnds([&] {
                      RemoveRegisteredFilesOnSignals();
                      RegisterForRemovalOnSignal(removed);
                      RegisterForRemovalOnSignal(forgotten);
                      UnregisterForRemovalOnSignal(forgotten);
                      ::raise(signalNumber);
                  }),
                  signalNumber);
        EXPECT_FALSE(FileExists(removed));
        EXPECT_TRUE(FileExists(kept));
        EXPECT_TRUE(FileExists(forgotten));
    }
}

}  // namespace
}  // namespace tintora
