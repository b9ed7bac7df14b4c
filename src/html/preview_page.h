// Wraps a fragment into the complete page that the browser preview shows.
#pragma once

#include <string>

#include "platform/code_page.h"

namespace tintora {

// The HTML charset name of an iconv code-page name ("CP932" gives "shift_jis").
std::string HtmlCharsetName(const std::string& codePage);

// The page text in the fragment's code page: a fixed header naming the code page's charset,
// the fragment with every CR removed, and "\n</html>\n". Line ends are LF.
std::string MakePreviewPage(std::string fragment, const std::string& codePage = AnsiCodePage());

}  // namespace tintora
