// Shared font and texts of the window.
#include "ui/ui_texts.h"

#include <QStringList>

#include "platform/code_page.h"

namespace tintora {

QFont FormFont() {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic")});
    font.setPointSize(9);
    return font;
}

std::string ToCodePage(const char* utf8) {
    return ToAnsi(Decode(utf8, "UTF-8"));
}

QString CannotOpenMessage(const QString& path) {
    return path + QStringLiteral("を開けません。");
}

QString NoBrowserMessage(const QString& pagePath) {
    return QStringLiteral("ブラウザを起動できませんでした。ページは次のファイルにあります:\n") +
           pagePath;
}

}  // namespace tintora
