// A fixed table of paths that a signal handler can walk without allocating or locking.
#include "platform/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tintora {
namespace {

// A window has one preview page; a few more places cost nothing.
std::array<std::atomic<char*>, 8> g_registeredFiles{};

extern "C" void RemoveFilesAndEnd(int signalNumber) {
    for (std::atomic<char*>& slot : g_registeredFiles) {
        if (const char* path = slot.load())
            ::unlink(path);
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void RemoveRegisteredFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveFilesAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

bool RegisterForRemovalOnSignal(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    for (std::atomic<char*>& slot : g_registeredFiles) {
        char* empty = nullptr;
        if (copy && slot.compare_exchange_strong(empty, copy))
            return true;
    }
    std::free(copy);
    return false;
}

void UnregisterForRemovalOnSignal(const std::string& path) {
    for (std::atomic<char*>& slot : g_registeredFiles) {
        char* registered = slot.load();
        if (registered && path == registered && slot.compare_exchange_strong(registered, nullptr))
            std::free(registered);
    }
}

}  // namespace tintora
