// Failure messages with the system's reason, so that "cannot open" says whether the file is
// missing, forbidden or a directory.
#include "app/failure_messages.h"

#include <system_error>

#include "app/batch_convert.h"

namespace tintora {
namespace {

std::string Reason(int error) {
    return error == 0 ? std::string() : "(" + std::generic_category().message(error) + ")";
}

}  // namespace

std::string CannotOpenMessage(const std::string& path, int error) {
    return (path == kStandardStream ? "標準入力" : path) + "を開けません。" + Reason(error);
}

std::string CannotWriteMessage(const std::string& path, int error) {
    return (path == kStandardStream ? "標準出力" : path) + "に書き込めません。" + Reason(error);
}

}  // namespace tintora
