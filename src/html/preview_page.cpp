// The preview page text.
#include "html/preview_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "html/fragment_writer.h"
#include "platform/ascii.h"
#include "platform/code_page.h"

namespace tintora {

// Builds the HTML page around a fragment, whole in MakePreviewPage or piece by piece for a
// fragment that is streamed. Both ways share PreviewPageHeader and kPreviewPageEnd and drop each
// CR, so they must stay in step to give the same page.
std::string HtmlCharsetName(const std::string& codePage) {
    const std::string upper = ToUpperAscii(codePage);
    static const std::array<std::pair<const char*, const char*>, 8> kKnown{{
        {"CP932", "shift_jis"},
        {"MS932", "shift_jis"},
        {"WINDOWS-31J", "shift_jis"},
        {"SHIFT_JIS", "shift_jis"},
        {"SJIS", "shift_jis"},
        {"UTF-8", "utf-8"},
        {"UTF8", "utf-8"},
        {"EUC-JP", "euc-jp"},
    }};
    // The names in the table must be in upper case, since upper is what they are compared with.
    for (const auto& [name, charset] : kKnown) {
        if (upper == name)
            return charset;
    }
    // A name outside the table is only lowered: "ISO-8859-1" gives "iso-8859-1".
    return LowerAscii(codePage);
}

PageColours PageColoursOf(const Theme* theme) {
    if (!theme)
        return {};
    return {HashColour(theme->background), HashColour(theme->StyleOf(Role::Text).colour)};
}

std::string PreviewPageHeader(const std::string& codePage, const PageColours& colours) {
    // The title is converted to codePage so that it matches the charset named just before it.
    return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
           HtmlCharsetName(codePage) + "\">\n<title>" +
           Encode(Decode("ティントラ！！", "UTF-8"), codePage) +
           "</title>\n</head>\n<body bgcolor=\"" + colours.background + "\" text=\"" +
           colours.text + "\">";
}

std::string PageBodyPiece(std::string_view fragmentPiece) {
    std::string body(fragmentPiece);
    // CRs go one by one, so a CR LF split between two pieces still ends as LF.
    std::erase(body, '\r');
    return body;
}

std::string MakePreviewPage(std::string fragment, const std::string& codePage,
                            const PageColours& colours) {
    std::erase(fragment, '\r');
    return PreviewPageHeader(codePage, colours) + fragment + kPreviewPageEnd;
}

}  // namespace tintora
