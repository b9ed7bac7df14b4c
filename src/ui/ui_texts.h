// The font and the texts that several parts of the window share.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace tintora {

// An English text of the window in the user's language.
QString UiText(const char* english);

// The window's caption while no file is loaded: "Tintora!!" in the user's language.
QString FrameCaption();

// The forms' font, "ＭＳ Ｐゴシック" 9 pt; IPAPGothic stands in where it is not installed.
QFont FormFont();

// One of the program's own UTF-8 texts in the process code page, as the view's members hold it.
std::string ToCodePage(const char* utf8);

// "Cannot open <path>."
QString CannotOpenMessage(const QString& path);
// "Cannot write to <path>."
QString CannotWriteMessage(const QString& path);
// The preview page that no browser could show, so that the user can open it by hand.
QString NoBrowserMessage(const QString& pagePath);

}  // namespace tintora
