// Texts too large for a box: the box shows their beginning, the commands use them whole.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <sstream>

#include "app/batch_convert.h"
#include "app/startup.h"
#include "support/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/tintora_view.h"

using namespace tintora;

namespace {

// Loads texts into a view with deliberately small limits and compares what the boxes show with
// what the commands use. A box over a limit gets the notice and the beginning of the text and
// turns read-only, while m_strSource and m_strHtml keep the whole. The batch conversion of the
// same file serves as the reference for saved and previewed output. The limits must be set before
// OnInitialUpdate, and the file is loaded after it; the last test keeps the view's own limits and
// loads a very long line.
const QString kNotice = QStringLiteral(
    "(テキストが大きいため、先頭だけを読み取り専用で表示しています。各コマンドはテキスト全体を使"
    "います。)\n\n");

// Small enough for a test to pass them with a few bytes, large enough for the placeholders.
constexpr ShownTextLimits kSmallLimits{.wholeText = 300, .line = 60, .part = 200};

// A view started as the window starts it, with the small limits, that loads name.
struct LoadedView {
    // Built before the view and destroyed after it, as are the services the view is given.
    UiTestEnvironment environment;
    RecordingServices services;
    CTintoraView view{services};
    QString path;

    LoadedView(const char* name, const QByteArray& bytes) {
        view.SetShownTextLimits(kSmallLimits);
        view.OnInitialUpdate();
        path = environment.WriteFile(name, bytes);
        view.OnDropSourceFile(path);
    }
};

// A failed conversion gives an empty array, which the caller has to rule out before using it as a
// reference.
QByteArray BatchFragment(const QString& sourcePath, const QString& outputPath) {
    std::istringstream in;
    std::ostringstream out;
    const BatchRequest request{QStringToPath(sourcePath), QStringToPath(outputPath),
                               GetWordsFilePath(g_wordsFiles, 0), false};
    return BatchConvert(request, in, out).ok() ? ReadBytes(outputPath) : QByteArray();
}

}  // namespace

class LargeTextTest : public QObject {
    Q_OBJECT

  private slots:
    void BoxShowsTheBeginningOfALargeText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");  // null: the whole text, editable
        const QString smiley = QStringLiteral("\U0001F600");
        QTest::newRow("short lines") << QByteArray("int a;\nint b;\n") << QString();
        // 4 + 55 + 1 = 60 bytes is exactly the line limit; the line end does not count.
        QTest::newRow("a line of the longest length") << "int " + QByteArray(55, 'a') + ";\r\n"
                                                      << QString();
        // One more letter makes 61. The cut keeps 60 characters, "int " and 56 letters, and puts
        // an ellipsis for the rest, while the short lines around it stay whole.
        QTest::newRow("one line too long") << "a\nint " + QByteArray(56, 'a') + ";\nb\n"
                                           << kNotice + "a\nint " + QString(56, u'a') + "…\nb\n";
        // Sizes count CR LF: 110 lines of 3 bytes make 330, over 300. The part of 200 holds 66
        // lines (198 bytes) plus "a" and a CR, which is dropped.
        QTest::newRow("too many bytes in short lines, the part cut between CR and LF")
            << QByteArray("a\n").repeated(110) << kNotice + QString("a\n").repeated(66) + "a";
        // The last line has 61 bytes, over 60, though only 31 characters. Before it stand 16 * 12
        // = 192 bytes, so the part of 200 has room for "0", three characters and half of a fourth,
        // which is left out.
        QTest::newRow("a two-byte character cut by the part's end")
            << QByteArray("0123456789\n").repeated(16) + "0" + QByteArray("\x93\xFA").repeated(30)
            << kNotice + QString("0123456789\n").repeated(16) + "0日日日";
        // The line is judged too long by its 140 bytes but cut by characters, so 60 of them
        // remain.
        QTest::newRow("two-byte characters beyond a line's length")
            << QByteArray("\x93\xFA").repeated(70) << kNotice + QString(60, u'日') + "…";
        // Each smiley takes two units: 1 + 29 * 2 = 59, and a thirtieth would be split at 60, so
        // it is dropped whole.
        QTest::newRow("a character of two UTF-16 units at a line's cut")
            << "a" + smiley.repeated(50).toUtf8() << kNotice + "a" + smiley.repeated(29) + "…";
    }
    void BoxShowsTheBeginningOfALargeText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        LoadedView loaded("a.c", file);
        CTintoraView& view = loaded.view;

        QCOMPARE(view.m_editSource->Text(),
                 shown.isNull() ? ToBoxText(file.toStdString(), view.m_codePage) : shown);
        QCOMPARE(view.m_editSource->isReadOnly(), !shown.isNull());
        // Copies the boxes into the members. A box showing only a part must not replace the whole
        // text in m_strSource.
        view.UpdateData(true);
        // Reduces to LF first, so that a CR LF already in the file does not become CR CR LF.
        QCOMPARE(QByteArray::fromStdString(view.m_strSource),
                 QByteArray(file).replace("\r\n", "\n").replace("\n", "\r\n"));
    }

    // Converting, the preview page, saving and the formatted copy all see the whole texts, and
    // File New gives the boxes back their placeholders to edit.
    void CommandsUseTheWholeText() {
        // With CR LF this is 10 * 25 = 250 bytes, within the limits; only the HTML made from it
        // outgrows them.
        LoadedView loaded("a.c", QByteArray("int a = 1; // a comment\n").repeated(10));
        CTintoraView& view = loaded.view;
        const QString saved = loaded.environment.Path("saved.html");
        loaded.services.fileChoices.push_back(saved);
        const QByteArray batch = BatchFragment(loaded.path, loaded.environment.Path("batch.html"));
        // Needed for the page check below: contains() is true for an empty array, so a failed
        // batch conversion would otherwise pass there.
        QVERIFY(batch.startsWith("<pre>"));

        view.OnConvert();
        QVERIFY(WaitForConversion(view));
        view.OnSaveHtml();
        view.OnShowHtml();
        view.OnCopyFormatted();

        QVERIFY(view.m_editHtml->toPlainText().startsWith(kNotice + "<pre>"));
        QVERIFY(view.m_editHtml->isReadOnly());
        QCOMPARE(ReadBytes(saved), batch);
        QVERIFY(ReadBytes(loaded.environment.Path("tinpag0.html")).contains(batch));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromLatin1(QByteArray("int a = 1; // a comment\n").repeated(10)));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().endsWith("</pre>"));

        view.OnInitialUpdate();
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("(ここにソースを表示します)"));
        QVERIFY(!view.m_editSource->isReadOnly());
        QVERIFY(!view.m_editHtml->isReadOnly());
    }

    // The case that froze the window for 40 s: a source of one line of 6 MB.
    void OneLineOfSixMegabytesStaysOutOfTheBoxes() {
        UiTestEnvironment environment;
        RecordingServices services;
        CTintoraView view(services);
        view.OnInitialUpdate();
        // 19 bytes repeated 300,000 times make 5,700,000, without a single line end.
        const QByteArray line = QByteArray("int v = 1; /* c */ ").repeated(300'000);
        view.OnDropSourceFile(environment.WriteFile("one.c", line));
        view.OnConvert();
        QVERIFY(WaitForConversion(view));

        for (const TextBox* box : {view.m_editSource, view.m_editHtml}) {
            QVERIFY(box->isReadOnly());
            QVERIFY(box->document()->characterCount() < 300'000);
        }
        // Equal sizes show that nothing was cut; with no line end in the text, none grows to CR LF
        // either.
        QCOMPARE(view.m_strSource.size(), size_t(line.size()));
        QVERIFY(view.m_strHtml.size() > view.m_strSource.size());
        // The closing tag at the end shows that the fragment was kept to its end, unlike the part
        // in the box.
        QVERIFY(view.m_strHtml.ends_with("</pre>"));
    }
};

QTEST_MAIN(LargeTextTest)
#include "large_text_test.moc"
