// The fragment made fit for rich-text views and editors, which read HTML less kindly than browsers.
#pragma once

#include <QString>

namespace tintora {

// The fragment writer changes mark-up only where the style changes, so in
// "<b></font><font color=...>return</b></font>" a font closes inside an open bold. Browsers
// repair that and keep "return" bold; Qt's rich text, and editors that read HTML the same way,
// close the bold together with the font and lose it. This gives the text with each end tag
// first closing what was opened after its element, and then opening again the formatting
// elements among those (font, b, i, a, ...), as a browser reads it. Text, entities, comments,
// stray end tags and all other mark-up are copied unchanged.
QString NestedHtml(const QString& html);

// The fragment as the clipboard offers it to rich editors: nested as above, and with every
// "&nbsp;" written as "&#160;", the same character, because LibreOffice Writer drops the named
// entity inside <pre> and the pasted code would lose all its spaces.
QString PasteableHtml(const QString& fragment);

}  // namespace tintora
