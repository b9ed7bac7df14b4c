// Shared font and texts of the window.
#include "ui/ui_texts.h"

#include <QStringList>

#include "platform/code_page.h"
#include "platform/translation.h"

namespace tintora {

// Tr's result has to be UTF-8, since fromUtf8 puts replacement characters in place of bytes that
// are not.
QString UiText(const char* english) {
    return QString::fromUtf8(Tr(english));
}

QString FrameCaption() {
    return UiText("Tintora!!");
}

QFont FormFont() {
    QFont font;
    // Qt tries the families in this order; the first two are the Japanese and the English name of
    // one font.
    font.setFamilies(QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic")});
    font.setPointSize(9);
    return font;
}

std::string ToCodePage(const char* utf8) {
    return ToAnsi(Decode(utf8, "UTF-8"));
}

QString CannotOpenMessage(const QString& path) {
    // The path takes the place of %1%, as UTF-8 both on the way in and back.
    return QString::fromStdString(TrFormat("Cannot open %1%.", {path.toStdString()}));
}

QString CannotWriteMessage(const QString& path) {
    return QString::fromStdString(TrFormat("Cannot write to %1%.", {path.toStdString()}));
}

QString NoBrowserMessage(const QString& pagePath) {
    // The path is joined on after translation, so the text to look up stays constant.
    return UiText("No browser could be started. The page is in this file:\n") + pagePath;
}

}  // namespace tintora
