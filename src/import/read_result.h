// What a reader returns: the definition, or why the file cannot be one.
#pragma once

#include <string>
#include <variant>

#include "import/definition.h"

namespace tintora::import {

struct ReadError {
    int line = 0;
    std::string message;
};

using ReadResult = std::variant<Definition, ReadError>;

}  // namespace tintora::import
