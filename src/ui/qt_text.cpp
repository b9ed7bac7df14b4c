// Conversions between narrow text, wide text and QString.
#include "ui/qt_text.h"

#include <QFile>

#include "lang/keyword_pattern.h"
#include "platform/code_page.h"

namespace tintora {

// QString::fromStdWString would turn the private units that stand for undecodable bytes
// (lone surrogates) into U+FFFD, so the units are copied one by one.
QString ToQString(std::string_view narrow, const std::string& codePage) {
    QString text;
    std::wstring wide;
    AppendToWide(narrow, wide, codePage);
    for (const wchar_t unit : wide) {
        const auto codePoint = static_cast<char32_t>(unit);
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(static_cast<char16_t>(codePoint));
        }
    }
    return text;
}

std::string ToNarrow(const QString& text, const std::string& codePage) {
    std::wstring wide;
    wide.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            wide += static_cast<wchar_t>(QChar::surrogateToUcs4(unit, text[++i]));
        } else {
            wide += static_cast<wchar_t>(unit.unicode());
        }
    }
    return Encode(wide, codePage);
}

QString ToBoxText(std::string_view member, const std::string& codePage) {
    std::string text(member);
    ReplaceAll(text, "\r\n", "\n");
    // A CR left now stood alone. The box would make it a line break, so it goes in as the
    // unit that stands for the byte 0x0D, which ToMemberText writes back as that byte.
    return ToQString(text, codePage)
        .replace(QChar(u'\r'), QChar(static_cast<char16_t>(kByteEscapeBase + u'\r')));
}

std::string ToMemberText(const QString& box, const std::string& codePage) {
    std::string text = ToNarrow(box, codePage);
    ReplaceAll(text, "\n", "\r\n");
    return text;
}

QString PathToQString(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string QStringToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace tintora
