// The fragment made fit for Qt's rich text and for rich editors: nesting and spaces.
#include "ui/rich_html.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace tintora;

// Checks the two string functions that prepare converted mark-up for other readers. NestedHtml is
// run over a table of input and expected output and then through a real QTextDocument, and
// PasteableHtml is compared directly.
class RichHtmlTest : public QObject {
    Q_OBJECT

  private slots:
    void NestedHtml_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("nested");
        // A null string stands for "same as the input"; NestedHtml() below tells it from an
        // expected text by isNull().
        const QString same;  // the mark-up is already nested: the text comes back unchanged
        QTest::newRow("nested already")
            << R"(<pre><font color="#ff0000"><b>a</b></font>&nbsp;b</pre>)" << same;
        // At the first </font> the bold is still open, so it is closed before the tag and opened
        // again after it. The same happens to the second font at </b>, which leaves an empty pair
        // at the end.
        QTest::newRow("bold opened inside the font it outlives")
            << R"(<font color="#1">x<b></font><font color="#2">y</b></font>)"
            << R"(<font color="#1">x<b></b></font><b><font color="#2">y</font></b><font color="#2"></font>)";
        // With two elements outliving the font, the inner one closes first and the outer one opens
        // first: </b></i></font><i><b>.
        QTest::newRow("italic and bold closed by the outer font")
            << R"(<font color="#1"><i><b>x</font>y</b></i>)"
            << R"(<font color="#1"><i><b>x</b></i></font><i><b>y</b></i>)";
        // Names match without regard to case. An added end tag is lower-case, while a reopened tag
        // repeats the start tag as written.
        QTest::newRow("upper-case tags") << "<I><B>a</I></B>"
                                         << "<I><B>a</b></I><B></B>";
        // As the span is not reopened, its own end tag later matches nothing and stays as a stray.
        QTest::newRow("a span is closed, not opened again")
            << "<font color=x><span>a</font>b</span>"
            << "<font color=x><span>a</span></font>b</span>";
        QTest::newRow("stray end tags stay") << "a</i>b</font>" << same;
        QTest::newRow("void and self-closing elements open nothing")
            << "<b>a<br>b<img src=x/><hr/></b>" << same;
        QTest::newRow("'<' that starts no tag is text") << "<b>a < b <3 <</b>" << same;
        // The quoted '>' does not end the tag, and the reopened tag carries its attributes along.
        QTest::newRow("'>' inside a quoted value")
            << R"(<b><a title="x>y" href='p>q'>c</b></a>)"
            << R"(<b><a title="x>y" href='p>q'>c</a></b><a title="x>y" href='p>q'></a>)";
        QTest::newRow("mark-up inside comments is not read") << "<b><!-- </b> --></b>" << same;
        QTest::newRow("tags after the last '>' are text") << "<i>x</i> a<b c<d e<f" << same;
        QTest::newRow("unclosed tag at the end is text") << "<b>a</b><font color=\"x" << same;
        // The end tag is made from the first word of the tag, in lower case, and like the span the
        // element is not reopened.
        QTest::newRow("the footer's unknown element")
            << R"(<pre>x<a href="u"><Powerd by Orin Vask></a></pre>)"
            << R"(<pre>x<a href="u"><Powerd by Orin Vask></powerd></a></pre>)";
    }
    void NestedHtml() {
        QFETCH(QString, html);
        QFETCH(QString, nested);
        QCOMPARE(tintora::NestedHtml(html), nested.isNull() ? html : nested);
    }

    // What the fix is for: Qt's rich text keeps the bold and italic of the writer's mark-up.
    void QtRichTextKeepsEveryStyle() {
        const QString fragment = QStringLiteral(
            R"(<pre><font color="#000000">a&nbsp;<b></font><font color="#0000ff">int</b></font>)"
            R"(<font color="#000000">&nbsp;<i></font><font color="#008000">//&nbsp;c</i></font></pre>)");
        QTextDocument document;
        document.setHtml(tintora::NestedHtml(fragment));
        QStringList runs;
        // Walks the first block only, which is enough for a one-line <pre>. Each fragment is a
        // stretch of text in one format.
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            runs.append(it.fragment().text() + "|" + format.foreground().color().name() +
                        (format.fontWeight() >= QFont::Bold ? " b" : "") +
                        (format.fontItalic() ? " i" : ""));
        }
        // The empty <b></b> left by the nesting gives no run, and the space after "int" is neither
        // blue nor bold.
        QCOMPARE(runs, (QStringList{QString::fromUtf8("a\u00a0|#000000"), "int|#0000ff b",
                                    QString::fromUtf8("\u00a0|#000000"),
                                    QString::fromUtf8("//\u00a0c|#008000 i")}));
    }

    void PasteableHtmlWritesNoBreakSpacesAsNumbers() {
        // "&amp;nbsp;" is the escaped text "&nbsp;" and must stay as it is.
        QCOMPARE(PasteableHtml("<pre><i>a&nbsp;</b>&amp;nbsp;&nbsp;&nbsp;b</i></pre>"),
                 QStringLiteral("<pre><i>a&#160;</b>&amp;nbsp;&#160;&#160;b</i></pre>"));
        // Without any &nbsp; the result equals NestedHtml's, so the nesting is part of
        // PasteableHtml too.
        QCOMPARE(PasteableHtml("<b>x<font color=y>z</b></font>"),
                 tintora::NestedHtml("<b>x<font color=y>z</b></font>"));
    }
};

QTEST_MAIN(RichHtmlTest)
#include "rich_html_test.moc"
