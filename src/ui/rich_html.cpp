// Overlapping mark-up nested, and spaces that every editor keeps.
#include "ui/rich_html.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace tintora {
namespace {

struct Tag {
    QString name;  // lower case
    QString text;  // as written, from '<' to '>'
    bool isEnd = false;
    bool isSelfClosing = false;
};

// Elements that a browser opens again after an end tag closed them from outside.
bool IsFormatting(const QString& name) {
    static const QStringList names{"a",    "b", "big",   "code",   "em",     "font", "i",
                                   "nobr", "s", "small", "strike", "strong", "tt",   "u"};
    return names.contains(name);
}

// Elements that never have an end tag.
bool IsVoid(const QString& name) {
    static const QStringList names{"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                   "input", "link", "meta", "param", "source", "track", "wbr"};
    return names.contains(name);
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The position one past the '>' that ends the tag from `from`, skipping quoted attribute
// values; -1 when the text ends first.
qsizetype TagEnd(const QString& html, qsizetype from) {
    for (qsizetype i = from; i < html.size(); ++i) {
        if (html[i] == u'>')
            return i + 1;
        if (html[i] != u'=')
            continue;
        qsizetype value = i + 1;
        while (value < html.size() && html[value].isSpace())
            ++value;
        if (value < html.size() && (html[value] == u'"' || html[value] == u'\'')) {
            const qsizetype close = html.indexOf(html[value], value + 1);
            if (close < 0)
                return -1;
            i = close;
        }
    }
    return -1;
}

// The tag that starts at html[start] == '<'; nullopt when that '<' is only text.
std::optional<Tag> ReadTag(const QString& html, qsizetype start) {
    Tag tag;
    qsizetype pos = start + 1;
    if (pos < html.size() && html[pos] == u'/') {
        tag.isEnd = true;
        ++pos;
    }
    const qsizetype nameStart = pos;
    while (pos < html.size() &&
           (IsAsciiLetter(html[pos]) || (pos > nameStart && html[pos].isDigit())))
        ++pos;
    if (pos == nameStart)
        return std::nullopt;
    const qsizetype end = TagEnd(html, pos);
    if (end < 0)
        return std::nullopt;
    tag.name = html.mid(nameStart, pos - nameStart).toLower();
    tag.text = html.mid(start, end - start);
    tag.isSelfClosing = tag.text.endsWith(QStringLiteral("/>"));
    return tag;
}

struct OpenElement {
    QString name;
    QString startTag;
};

// Closes the innermost open element named like the end tag, and everything opened after it.
void CloseElement(const Tag& tag, QList<OpenElement>& open, QString& out) {
    const auto found = std::find_if(open.rbegin(), open.rend(),
                                    [&](const OpenElement& e) { return e.name == tag.name; });
    if (found == open.rend()) {
        out += tag.text;
        return;
    }
    const qsizetype index = open.size() - 1 - (found - open.rbegin());
    QList<OpenElement> reopened;
    for (qsizetype i = open.size() - 1; i > index; --i) {
        out += QStringLiteral("</%1>").arg(open[i].name);
        if (IsFormatting(open[i].name))
            reopened.prepend(open[i]);
    }
    out += tag.text;
    open.resize(index);
    for (const OpenElement& element : reopened) {
        out += element.startTag;
        open.append(element);
    }
}

}  // namespace

QString NestedHtml(const QString& html) {
    QString out;
    out.reserve(html.size() + html.size() / 8);
    QList<OpenElement> open;
    // No tag starts after the last '>', so a text full of '<' is read once, not once per '<'.
    const qsizetype lastGt = html.lastIndexOf(u'>');
    qsizetype pos = 0;
    while (pos < html.size()) {
        const qsizetype lt = html.indexOf(u'<', pos);
        if (lt < 0 || lt > lastGt) {
            out += QStringView(html).mid(pos);
            break;
        }
        out += QStringView(html).mid(pos, lt - pos);
        if (QStringView(html).mid(lt).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), lt + 4);
            pos = close < 0 ? html.size() : close + 3;
            out += QStringView(html).mid(lt, pos - lt);
            continue;
        }
        const std::optional<Tag> tag = ReadTag(html, lt);
        if (!tag) {
            out += u'<';
            pos = lt + 1;
            continue;
        }
        pos = lt + tag->text.size();
        if (tag->isEnd) {
            CloseElement(*tag, open, out);
        } else {
            out += tag->text;
            if (!tag->isSelfClosing && !IsVoid(tag->name))
                open.append({tag->name, tag->text});
        }
    }
    return out;
}

QString PasteableHtml(const QString& fragment) {
    return NestedHtml(fragment).replace(QStringLiteral("&nbsp;"), QStringLiteral("&#160;"));
}

}  // namespace tintora
