// Wraps a fragment into the complete page that the browser preview shows.
#pragma once

#include <string>
#include <string_view>

#include "lang/theme.h"
#include "platform/code_page.h"

namespace tintora {

// The HTML charset name of an iconv code-page name ("CP932" gives "shift_jis").
std::string HtmlCharsetName(const std::string& codePage);

// The page's own colours, as the body tag writes them; a theme gives its own.
struct PageColours {
    std::string background = "#FFFFFF";
    std::string text = "#000000";
};
// The colours of a theme's page; the plain page's without one.
PageColours PageColoursOf(const Theme* theme);

// The page text in the fragment's code page: a fixed header naming the code page's charset,
// the fragment with every CR removed, and "\n</html>\n". Line ends are LF.
std::string MakePreviewPage(std::string fragment, const std::string& codePage = AnsiCodePage(),
                            const PageColours& colours = {});

// The same page in pieces, for a fragment that arrives in pieces: the header, each piece of
// the fragment as PageBodyPiece gives it, then kPreviewPageEnd.
std::string PreviewPageHeader(const std::string& codePage, const PageColours& colours = {});
std::string PageBodyPiece(std::string_view fragmentPiece);
inline constexpr char kPreviewPageEnd[] = "\n</html>\n";

}  // namespace tintora
