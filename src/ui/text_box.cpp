// Showing a text whole, or its beginning when it is too large to lay out.
#include "ui/text_box.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QList>
#include <QStringView>
#include <QTextDocument>
#include <algorithm>

#include "platform/code_page.h"
#include "platform/translation.h"
#include "ui/qt_text.h"
#include "ui/ui_texts.h"

namespace tintora {
namespace {

constexpr const char* kPartNotice =
    N_("(The text is large, so only its beginning is shown, read-only. Every command uses the "
       "whole text.)\n\n");

bool FitsWhole(std::string_view text, const ShownTextLimits& limits) {
    if (text.size() > limits.wholeText)
        return false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find("\r\n", start), text.size());
        if (end - start > limits.line)
            return false;
        start = end + 2;
    }
    return true;
}

// A line cut short ends in "…"; a character is never split in two.
QString CutLines(QStringView text, size_t limit) {
    const auto longest = static_cast<qsizetype>(limit);
    QString cut;
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cut += u'\n';
        QStringView line = lines[i];
        if (line.size() > longest) {
            line.truncate(line[longest - 1].isHighSurrogate() ? longest - 1 : longest);
            cut += line;
            cut += u'…';
        } else {
            cut += line;
        }
    }
    return cut;
}

QString Beginning(std::string_view text, const std::string& codePage,
                  const ShownTextLimits& limits) {
    QString beginning = ToBoxText(text.substr(0, limits.part), codePage);
    // The bytes of a character split by the cut would each show as undecodable.
    while (!beginning.isEmpty() && IsByteEscape(beginning.back().unicode()))
        beginning.chop(1);
    return UiText(kPartNotice) + CutLines(beginning, limits.line);
}

}  // namespace

// Code lines up in the fixed font, with a tab reaching the next multiple of eight columns as
// in the page the fragment makes.
TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(u' '));
}

void TextBox::ShowText(std::string_view text, const std::string& codePage,
                       const ShownTextLimits& limits) {
    m_showsPart = !FitsWhole(text, limits);
    setReadOnly(m_showsPart);
    const QString shown =
        m_showsPart ? Beginning(text, codePage, limits) : ToBoxText(text, codePage);
    // Setting the same text again would only lose the box's caret and undo history.
    if (Text() != shown)
        setPlainText(shown);
}

void TextBox::TakeText(std::string& text, const std::string& codePage) const {
    if (!m_showsPart)
        text = ToMemberText(Text(), codePage);
}

QString TextBox::Text() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

}  // namespace tintora
