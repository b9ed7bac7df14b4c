// Reads a lexer in chroma's XML format (<lexer><config>...<rules><state>...).
#pragma once

#include "import/read_result.h"
#include "import/xml_document.h"

namespace tintora::import {

ReadResult ReadChromaLexer(const XmlElement& lexer);

}  // namespace tintora::import
