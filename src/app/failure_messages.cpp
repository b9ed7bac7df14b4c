// Failure messages with the system's reason, so that "cannot open" says whether the file is
// missing, forbidden or a directory.
#include "app/failure_messages.h"

#include "app/batch_convert.h"
#include "platform/translation.h"

namespace tintora {

std::string CannotOpenMessage(const std::string& path, int error) {
    const std::string name = path == kStandardStream ? Tr("standard input") : path;
    if (error == 0)
        return TrFormat("Cannot open %1%.", {name});
    return TrFormat("Cannot open %1% (%2%).", {name, SystemReason(error)});
}

std::string CannotWriteMessage(const std::string& path, int error) {
    const std::string name = path == kStandardStream ? Tr("standard output") : path;
    if (error == 0)
        return TrFormat("Cannot write to %1%.", {name});
    return TrFormat("Cannot write to %1% (%2%).", {name, SystemReason(error)});
}

}  // namespace tintora
