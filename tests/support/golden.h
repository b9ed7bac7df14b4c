// Golden files: expected bytes kept beside a test's input, which a person has read.
#pragma once

#include <string>

namespace tintora::testing {

// Expects actual to equal the bytes of the file at expectedPath and shows a unified diff when
// it does not. With UPDATE_GOLDEN set in the environment the file is first rewritten with
// actual; read the diff (git diff) before committing it.
void ExpectMatchesGolden(const std::string& expectedPath, const std::string& actual);

}  // namespace tintora::testing
