// Reads a definition in KSyntaxHighlighting's XML syntax format (<language><highlighting>).
#pragma once

#include "import/read_result.h"
#include "import/xml_document.h"

namespace tintora::import {

ReadResult ReadKateSyntax(const XmlElement& language, std::vector<Loss>& losses);

}  // namespace tintora::import
