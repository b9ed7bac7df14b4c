// One whole conversion, as both the batch road and the window run it.
#pragma once

#include <string>
#include <string_view>

#include "engine/highlighter.h"

namespace tintora {

// Converts narrow source text (process code page; up to its first NUL) with the rules of the
// words file at wordsPath and returns the HTML fragment in the process code page.
std::string ConvertText(const std::string& wordsPath, std::string_view sourceText,
                        const ProgressCallback& progress = {}, const MessageCallback& message = {});

}  // namespace tintora
