// Files that must not outlive the process even when a signal ends it (the preview page).
#pragma once

#include <string>

namespace tintora {

// From now on SIGTERM, SIGINT and SIGHUP first remove the registered files, then end the
// process as the signal would have.
void RemoveRegisteredFilesOnSignals();

// Registers a file for removal on those signals; false when all places are taken.
bool RegisterForRemovalOnSignal(const std::string& path);
// Forgets a registered file (before the program removes it itself).
void UnregisterForRemovalOnSignal(const std::string& path);

}  // namespace tintora
