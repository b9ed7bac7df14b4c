// Text helpers both definition readers share.
#pragma once

#include <string>
#include <vector>

namespace tintora::import {

std::string Trimmed(const std::string& text);
// A file-name pattern as a words file can claim it: *.ext gives ext, a whole name stays, other
// wildcards cannot be said and give nothing.
void AddFileName(const std::string& glob, std::vector<std::string>& fileNames);

}  // namespace tintora::import
