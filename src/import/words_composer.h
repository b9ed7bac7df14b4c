// Turns a definition into a words file: keyword lists become keyword rules, strings and
// comments become single expressions that lex the same text, and every loss is listed.
#pragma once

#include <string>
#include <vector>

#include "import/definition.h"

namespace tintora::import {

struct ComposedWords {
    std::string text;
    std::vector<Loss> losses;
};

struct ComposeSettings {
    int priority = 900;
    std::string origin;  // for the header comment: where the definition came from
};

ComposedWords ComposeWordsFile(const Definition& definition, const ComposeSettings& settings);

}  // namespace tintora::import
