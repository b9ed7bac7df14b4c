// The font and the texts that several parts of the window share.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace tintora {

inline constexpr char kFrameCaption[] = "ティントラ！！";

// The forms' font, "ＭＳ Ｐゴシック" 9 pt; IPAPGothic stands in where it is not installed.
QFont FormFont();

// One of the program's own UTF-8 texts in the process code page, as the view's members hold it.
std::string ToCodePage(const char* utf8);

// "<path>を開けません。"
QString CannotOpenMessage(const QString& path);
// The preview page that no browser could show, so that the user can open it by hand.
QString NoBrowserMessage(const QString& pagePath);

}  // namespace tintora
