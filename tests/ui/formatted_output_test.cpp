// The window's output beyond the HTML text: copy with formatting, the rendered preview and
// the fragment options.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <sstream>

#include "app/batch_convert.h"
#include "app/startup.h"
#include "support/ui_test_support.h"
#include "ui/fragment_settings.h"
#include "ui/qt_text.h"
#include "ui/rich_html.h"
#include "ui/tintora_view.h"
#include "ui/ui_texts.h"

using namespace tintora;

namespace {

// Tabs, a number, reserved words (bold) and a comment (italic, and last, because the test
// language's comment runs on over line ends) in CP932.
const QString kSource = QStringLiteral("int main() {\n\tint n = 42;\n\treturn n;\n} // 答え\n");

// A view started as the window starts it, with kSource loaded from a.c.
struct LoadedView {
    // The order of the members matters: environment and services are built before the view and
    // destroyed after it, so the view has both for its whole life.
    UiTestEnvironment environment;
    RecordingServices services;
    CTintoraView view{services};
    QString sourcePath;

    LoadedView() {
        view.OnInitialUpdate();
        // Written in the code page rather than in UTF-8, so that loading has to decode the
        // Japanese comment.
        sourcePath = environment.WriteFile(
            "a.c", QByteArray::fromStdString(ToCodePage(kSource.toUtf8().constData())));
        // Takes the path directly, so no file choice has to be queued in the services.
        view.OnDropSourceFile(sourcePath);
    }
};

// Every run of a rich-text document as "text|colour[ b][ i]"; blank runs are left out.
QStringList Runs(const QTextDocument& document) {
    // Walks the blocks and, within each, the fragments, which are stretches of text in one
    // character format. A word with its own colour or weight therefore comes out as a run of its
    // own.
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString text = it.fragment().text();
            // The colour and weight of white space cannot be seen, so such runs would only clutter
            // the comparison.
            if (text.trimmed().isEmpty())
                continue;
            const QTextCharFormat format = it.fragment().charFormat();
            // A format without a foreground yields a default brush, whose colour is black, so text
            // without a colour is listed as #000000.
            runs.append(text + "|" + format.foreground().color().name() +
                        (format.fontWeight() >= QFont::Bold ? " b" : "") +
                        (format.fontItalic() ? " i" : ""));
        }
    }
    return runs;
}

// Converts the same file by the batch road and returns the bytes written, as a reference for the
// window's own result. A failed conversion gives an empty array, which cannot equal a real
// fragment, so the caller's comparison fails.
QByteArray BatchFragment(const QString& sourcePath, const FragmentOptions& options,
                         const QString& outputPath) {
    std::istringstream in;
    std::ostringstream out;
    BatchRequest request{QStringToPath(sourcePath), QStringToPath(outputPath),
                         GetWordsFilePath(g_wordsFiles, 0), false};
    request.fragment = std::make_shared<const FragmentOptions>(options);
    if (!BatchConvert(request, in, out).ok())
        return {};
    return ReadBytes(outputPath);
}

}  // namespace

class FormattedOutputTest : public QObject {
    Q_OBJECT

  private slots:
    void CopyFormattedPutsTheFragmentAndTheSource_data() {
        QTest::addColumn<QString>("htmlBox");  // null: the placeholder left as it is
        QTest::addColumn<bool>("converts");
        QTest::newRow("nothing converted yet") << QString() << true;
        QTest::newRow("empty") << "" << true;
        // A box with nothing but white space counts as empty and is converted afresh.
        QTest::newRow("blank") << " \n\t\n" << true;
        // The tags overlap and a named entity is used, so this row shows both that the user's text
        // stays as typed in the box and that the clipboard gets a reworked form of it.
        QTest::newRow("the user's own mark-up") << "<pre><b>mine</font>&nbsp;</b></pre>" << false;
    }
    void CopyFormattedPutsTheFragmentAndTheSource() {
        QFETCH(QString, htmlBox);
        QFETCH(bool, converts);
        LoadedView loaded;
        CTintoraView& view = loaded.view;
        // Tells null from empty: the null row keeps the placeholder, while the "empty" row really
        // clears the box. Testing isEmpty() would merge the two.
        if (!htmlBox.isNull())
            view.m_editHtml->setPlainText(htmlBox);
        // Replaces whatever an earlier row left, so old clipboard contents cannot satisfy the
        // checks below.
        QGuiApplication::clipboard()->setText("before");

        view.OnCopyFormatted();
        // Has to succeed as well when no conversion was started, as in the mark-up row.
        QVERIFY(WaitForConversion(view));

        const QString html = view.m_editHtml->toPlainText();
        // The source begins with a coloured reserved word, so a converted box starts with a font
        // tag right after <pre>; the user's mark-up has <b> there instead.
        QCOMPARE(html.startsWith("<pre><font"), converts);
        if (!converts)
            QCOMPARE(html, htmlBox);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->formats().contains("text/html"));
        QVERIFY(mime->formats().contains("text/plain"));
        // The plain text is the source, not the mark-up, so pasting into a plain editor gives
        // code.
        QCOMPARE(mime->text(), kSource);
        QCOMPARE(mime->html(), PasteableHtml(html));
        // Checked apart from PasteableHtml, because the comparison above would also hold if that
        // function left the entity in.
        QVERIFY(!mime->html().contains("&nbsp;"));
        // The RTF comes from the conversion, so only a converted box has it.
        QCOMPARE(mime->formats().contains("text/rtf"), converts);
        if (converts)
            QVERIFY(mime->data("text/rtf").startsWith("{\\rtf1\\ansi"));
    }

    void CopiedFragmentKeepsItsStylesNestedAndItsText() {
        LoadedView loaded;
        // No OnConvert is needed first: the box still holds the placeholder, so the command
        // converts and fills the clipboard once the result is there.
        loaded.view.OnCopyFormatted();
        QVERIFY(WaitForConversion(loaded.view));
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QVERIFY2(html.contains(R"(<b><font color="#0000ff">return</font></b>)"), qPrintable(html));
        // No closing tag is expected after the text, because the comment runs on over the line
        // end. The space after the slashes appears as the numeric entity.
        QVERIFY2(html.contains(QStringLiteral(R"(<i><font color="#008000">//&#160;答え)")),
                 qPrintable(html));
    }

    void PreviewRendersTheFragmentInTheHtmlBoxsPlace() {
        LoadedView loaded;
        CTintoraView& view = loaded.view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.OnConvert();
        QVERIFY(WaitForConversion(view));
        QVERIFY(!view.m_viewHtml->isVisible());

        view.SetPreviewShown(true);

        QVERIFY(view.IsPreviewShown());
        QVERIFY(view.m_viewHtml->isVisible());
        QVERIFY(!view.m_editHtml->isVisible());
        // Both boxes share one place, so switching between them must not move anything.
        QCOMPARE(view.m_viewHtml->geometry(), view.m_editHtml->geometry());
        const QStringList runs = Runs(*view.m_viewHtml->document());
        QVERIFY2(runs.contains("return|#0000ff b"), qPrintable(runs.join(", ")));
        // The space after the slashes is a no-break space in the rendered text too; an ordinary
        // one here would not match.
        QVERIFY2(runs.contains(QString::fromUtf8("//\u00a0答え|#008000 i")),
                 qPrintable(runs.join(", ")));
        // Has no " b" or " i" after it, so this also checks that numbers are coloured but neither
        // bold nor italic.
        QVERIFY2(runs.contains("42|#c00000"), qPrintable(runs.join(", ")));

        // The rendered view follows the HTML text and the box's place.
        view.m_editHtml->setPlainText("<pre><i>typed</i></pre>");
        // The whole list is compared, so no run of the converted source may remain. The typed text
        // names no colour and is therefore listed as black.
        QCOMPARE(Runs(*view.m_viewHtml->document()), QStringList{"typed|#000000 i"});
        // The HTML box is hidden at this point but must still be laid out anew, since the preview
        // is expected to match its geometry.
        view.resize(view.size() + QSize(120, 60));
        QCOMPARE(view.m_viewHtml->geometry(), view.m_editHtml->geometry());

        // The preview page is still made from the HTML text, which the box shows again after.
        view.OnShowHtml();
        QVERIFY(
            ReadBytes(loaded.environment.Path("tinpag0.html"))
                .contains("<body bgcolor=\"#FFFFFF\" text=\"#000000\"><pre><i>typed</i></pre>"));
        view.SetPreviewShown(false);
        QVERIFY(view.m_editHtml->isVisible());
        QVERIFY(!view.m_viewHtml->isVisible());
        QCOMPARE(view.m_editHtml->toPlainText(), QStringLiteral("<pre><i>typed</i></pre>"));
    }

    void PreviewLinksOpenInTheBrowser() {
        LoadedView loaded;
        loaded.view.SetPreviewShown(true);
        // Emits the signal itself instead of clicking, so the test depends neither on a rendered
        // link nor on its position.
        emit loaded.view.m_viewHtml->anchorClicked(QUrl("https://tintora.example/"));
        QCOMPARE(loaded.services.openedUrls, QList<QUrl>{QUrl("https://tintora.example/")});
    }

    void ConversionUsesTheRememberedOptions() {
        LoadedView loaded;
        // Nothing has been stored in this environment yet, so these are the defaults: no line
        // numbers, and 0 for tabs left alone.
        QCOMPARE(loaded.view.GetFragmentOptions().lineNumbers, false);
        QCOMPARE(loaded.view.GetFragmentOptions().tabWidth, 0);
        const FragmentOptions options{true, 4};

        loaded.view.SetFragmentOptions(options);
        loaded.view.OnConvert();
        QVERIFY(WaitForConversion(loaded.view));

        // The batch road gets the options as an argument, the window from what SetFragmentOptions
        // kept; equal output shows that both apply them alike.
        QByteArray batch =
            BatchFragment(loaded.sourcePath, options, loaded.environment.Path("batch.html"));
        // The source has two tabs, so their absence shows that the width of 4 was really applied.
        QVERIFY(!batch.contains('\t'));
        // The view keeps its fragment with CR LF while the batch file has bare LF, so the line
        // ends are brought together before comparing.
        QCOMPARE(QByteArray::fromStdString(loaded.view.m_strHtml), batch.replace("\n", "\r\n"));
        const QSettings settings("Local AppWizard-Generated Applications", "Tintora");
        QCOMPARE(settings.value("Fragment/LineNumbers").toBool(), true);
        QCOMPARE(settings.value("Fragment/TabWidth").toInt(), 4);
        // Neither given options nor started with OnInitialUpdate, so the values it reports can
        // only come from the settings read when it is built.
        CTintoraView later(loaded.services);
        QCOMPARE(later.GetFragmentOptions().lineNumbers, true);
        QCOMPARE(later.GetFragmentOptions().tabWidth, 4);
    }

    // An empty source box converts to the fragment of an empty text, whatever the options.
    void EmptySourceGivesTheEmptyFragment_data() {
        QTest::addColumn<bool>("lineNumbers");
        QTest::addColumn<int>("tabWidth");
        QTest::newRow("no options") << false << 0;
        QTest::newRow("line numbers") << true << 0;
        QTest::newRow("line numbers and tab width") << true << 4;
    }
    void EmptySourceGivesTheEmptyFragment() {
        QFETCH(bool, lineNumbers);
        QFETCH(int, tabWidth);
        LoadedView loaded;
        CTintoraView& view = loaded.view;
        const FragmentOptions options{lineNumbers, tabWidth};
        view.SetFragmentOptions(options);
        view.m_editSource->clear();

        view.OnConvert();
        QVERIFY(WaitForConversion(view));

        // Turns the view's CR LF into LF to match the batch file; the closing checks and the
        // comparison below all use this form.
        const QByteArray html = QByteArray::fromStdString(view.m_strHtml).replace("\r\n", "\n");
        QVERIFY(html.startsWith("<pre>"));
        // Even an empty text yields an anchor before the closing tag, so the fragment is never
        // just an empty <pre>.
        QVERIFY(html.endsWith("</a></pre>"));
        // The reference is a real file of zero bytes, converted with the same options. With line
        // numbers on, both roads must agree on what an empty text gets.
        const QString empty = loaded.environment.WriteFile("empty.c", "");
        QCOMPARE(html, BatchFragment(empty, options, loaded.environment.Path("empty.html")));
    }

    // The theme colours the fragment and the page at once, and is remembered; one that
    // cannot be read is reported and none is used.
    void TheChosenThemeIsUsedAndRemembered() {
        LoadedView loaded;
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", loaded.environment.Path("data").toUtf8());
        QVERIFY(QDir().mkpath(loaded.environment.Path("data/tintora/themes")));
        // Written after the view was built, so the theme has to be looked up when SetTheme is
        // called, not when the view is constructed.
        loaded.environment.WriteFile(
            "data/tintora/themes/t.theme",
            "kind = dark\nbackground = #000000\ntext = #C0C0C0\nline-numbers = #808080\n"
            "marked-line = #202020\n");
        loaded.view.OnConvert();
        QVERIFY(WaitForConversion(loaded.view));
        // Without a theme the fragment is a bare <pre>; the table that carries the background
        // colour comes only with the theme below.
        QVERIFY(loaded.view.m_strHtml.starts_with("<pre>"));

        loaded.view.SetTheme("t");  // converts again: a fragment was there
        QVERIFY(WaitForConversion(loaded.view));
        QCOMPARE(loaded.view.ThemeName(), QStringLiteral("t"));
        QVERIFY(loaded.view.m_strHtml.starts_with("<table bgcolor=\"#000000\""));
        // The theme file has #C0C0C0 in capitals; colours are written to the HTML in lower case.
        QVERIFY(loaded.view.m_strHtml.find("<font color=\"#c0c0c0\">") != std::string::npos);
        loaded.view.OnShowHtml();
        QVERIFY(ReadBytes(loaded.environment.Path("tinpag0.html"))
                    .contains("<body bgcolor=\"#000000\" text=\"#c0c0c0\">"));
        CTintoraView later(loaded.services);
        QCOMPARE(later.ThemeName(), QStringLiteral("t"));

        later.SetTheme("gone");
        QCOMPARE(later.ThemeName(), QString());
        // The message also lists the themes that can be chosen, here just t.
        QCOMPARE(loaded.services.errors.last(),
                 QStringLiteral("不明なテーマ 'gone' です (テーマ: t)"));
        qputenv("XDG_DATA_HOME", oldDataHome);
    }

    void StoredOptionsAreRead_data() {
        QTest::addColumn<QVariant>("lineNumbers");  // invalid: not stored
        QTest::addColumn<QVariant>("tabWidth");
        QTest::addColumn<bool>("expectedLineNumbers");
        QTest::addColumn<int>("expectedTabWidth");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << false << 0;
        QTest::newRow("both set") << QVariant(true) << QVariant(8) << true << 8;
        // Values read back from a settings file are strings, so "true" and "2" must be understood
        // like a bool and an int.
        QTest::newRow("as the settings file writes them")
            << QVariant("true") << QVariant("2") << true << 2;
        // A width outside the menu's choices falls back to 0 instead of being used as it is.
        QTest::newRow("a width the menu does not offer")
            << QVariant(false) << QVariant(3) << false << 0;
        QTest::newRow("negative width") << QVariant() << QVariant(-4) << false << 0;
        QTest::newRow("not a number") << QVariant("false") << QVariant("wide") << false << 0;
    }
    void StoredOptionsAreRead() {
        QFETCH(QVariant, lineNumbers);
        QFETCH(QVariant, tabWidth);
        UiTestEnvironment environment;
        {
            // The inner block ends this object's life, and so writes out its values, before
            // LoadFragmentOptions reads them.
            QSettings settings("Local AppWizard-Generated Applications", "Tintora");
            // An invalid value leaves the key out altogether, which tests the default rather than
            // a stored empty value.
            if (lineNumbers.isValid())
                settings.setValue("Fragment/LineNumbers", lineNumbers);
            if (tabWidth.isValid())
                settings.setValue("Fragment/TabWidth", tabWidth);
        }
        const FragmentOptions options = LoadFragmentOptions();
        QTEST(options.lineNumbers, "expectedLineNumbers");
        QTEST(options.tabWidth, "expectedTabWidth");
    }
};

QTEST_MAIN(FormattedOutputTest)
#include "formatted_output_test.moc"
