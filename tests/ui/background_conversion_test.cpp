// The window converts beside its event loop: the result arrives later, can be cancelled, and
// nothing of it outlives the window.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include "support/ui_test_support.h"
#include "ui/tintora_view.h"

using namespace tintora;

namespace {

const QString kConvertCaption = QStringLiteral("2.ソース→html");
const QString kCancelCaption = QStringLiteral("中止 (Esc)");

// Large enough that its conversion is still running when the test acts on it (a finished one
// would anyway wait for the event loop to deliver its result).
QString LargeSource() {
    return QStringLiteral("int a = 1; // x\n").repeated(20'000);
}

// Lets every conversion the pool still runs end, and delivers what they sent.
void DrainConversions() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// A view started and shown as the window shows it, with a source in its box.
struct ConvertingView {
    UiTestEnvironment environment;
    RecordingServices services;
    CTintoraView view{services};

    explicit ConvertingView(const QString& source) {
        view.OnInitialUpdate();
        view.show();
        if (!QTest::qWaitForWindowActive(&view))
            QTest::qFail("window not active", __FILE__, __LINE__);
        view.m_editSource->setPlainText(source);
    }
};

}  // namespace

class BackgroundConversionTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { DrainConversions(); }

    void ConvertReturnsAtOnceAndTheFragmentFollows() {
        ConvertingView converting("int a;\n");
        CTintoraView& view = converting.view;

        view.OnConvert();

        QVERIFY(view.IsConverting());
        QCOMPARE(view.m_btnConvert->text(), kCancelCaption);
        QCOMPARE(view.m_editHtml->toPlainText(),
                 QStringLiteral("(ここに変換後のHTMLを表示します)"));
        QVERIFY(WaitForConversion(view));
        QVERIFY(view.m_editHtml->toPlainText().startsWith("<pre><font color=\"#0000ff\"><b>int"));
        QCOMPARE(view.m_btnConvert->text(), kConvertCaption);
        QCOMPARE(view.m_progress->value(), 0);
    }

    // However it is cancelled, the conversion's fragment and the commands that waited for it
    // never arrive, even once it has run to its end.
    void CancelledConversionLeavesTheHtmlBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("convert button") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("another file loaded") << "load";
        QTest::newRow("File New") << "new";
    }
    void CancelledConversionLeavesTheHtmlBox() {
        QFETCH(QString, how);
        ConvertingView converting(LargeSource());
        CTintoraView& view = converting.view;
        const QString other = converting.environment.WriteFile("other.c", "other\n");
        view.m_editHtml->clear();
        QGuiApplication::clipboard()->setText("before");
        view.OnCopyFormatted();  // converts first, as the box holds nothing converted
        QVERIFY(view.IsConverting());

        if (how == "button") {
            QTest::mouseClick(view.m_btnConvert, Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(view.m_editSource, Qt::Key_Escape);
        } else if (how == "load") {
            view.OnDropSourceFile(other);
        } else {
            view.OnInitialUpdate();
        }
        const QString htmlBox = view.m_editHtml->toPlainText();
        DrainConversions();

        QVERIFY(!view.IsConverting());
        QCOMPARE(view.m_btnConvert->text(), kConvertCaption);
        QCOMPARE(view.m_progress->value(), 0);
        QVERIFY(!htmlBox.startsWith("<pre>"));
        QCOMPARE(view.m_editHtml->toPlainText(), htmlBox);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        if (how == "load")
            QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("other\n"));
    }

    // A command given while a conversion runs uses that conversion's fragment, not the one the
    // box held before.
    void CommandsWaitForTheConversionUnderWay() {
        ConvertingView converting("int a;\n");
        CTintoraView& view = converting.view;
        view.m_editHtml->setPlainText("<pre>old</pre>");
        const QString saved = converting.environment.Path("saved.html");
        converting.services.fileChoices.push_back(saved);

        view.OnConvert();
        view.OnCopyFormatted();
        view.OnSaveHtml();
        QVERIFY(WaitForConversion(view));

        const QString html = view.m_editHtml->toPlainText();
        QVERIFY(html.startsWith("<pre><font"));
        QCOMPARE(QString::fromLocal8Bit(ReadBytes(saved)), html);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().startsWith("<pre><font"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("int a;\n"));
    }

    // The conversion runs on after its window has gone, and reaches no other window.
    void ClosingTheWindowWhileConvertingLeavesNothingBehind() {
        UiTestEnvironment environment;
        RecordingServices services;
        CTintoraView bystander(services);
        bystander.OnInitialUpdate();
        auto view = std::make_unique<CTintoraView>(services);
        view->OnInitialUpdate();
        view->m_editSource->setPlainText(LargeSource());

        view->OnConvert();
        view.reset();
        DrainConversions();

        QCOMPARE(bystander.m_progress->value(), 0);
        QCOMPARE(bystander.m_editHtml->toPlainText(),
                 QStringLiteral("(ここに変換後のHTMLを表示します)"));
    }
};

QTEST_MAIN(BackgroundConversionTest)
#include "background_conversion_test.moc"
