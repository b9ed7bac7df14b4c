// Reads a definition file in whichever of the two formats it is written.
#pragma once

#include <string>
#include <vector>

#include "import/read_result.h"

namespace tintora::import {

// Losses found while reading are appended to `losses`.
ReadResult ReadDefinitionText(const std::string& text, std::vector<Loss>& losses);

}  // namespace tintora::import
