// The form view driven through its real widgets: start, load, drop, convert, preview, layout.
#include "ui/tintora_view.h"

#include <QComboBox>
#include <QDir>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <sstream>

#include "app/batch_convert.h"
#include "app/startup.h"
#include "engine/compiled_language.h"
#include "platform/code_page.h"
#include "support/ui_test_support.h"
#include "ui/progress_display.h"
#include "ui/qt_text.h"
#include "ui/ui_texts.h"

using namespace tintora;

namespace {

// Most tests start a view on recorded services in a private directory, act on it through buttons,
// drops or direct command calls, and then compare three things: the text in the boxes, the narrow
// members m_strSource and m_strHtml, and what RecordingServices wrote down. Boxes hold Unicode
// with LF, while the members hold code page bytes with CR LF, so expected values differ in form
// between the two. Conversion goes on after OnConvert returns, so WaitForConversion must come
// before its result is checked. The expected HTML comes from BatchConvert run on the same file.
const QString kSourcePlaceholder = QStringLiteral("(ここにソースを表示します)");
const QString kHtmlPlaceholder = QStringLiteral("(ここに変換後のHTMLを表示します)");

// A C++ source in CP932 with a comment, a string, numbers and reserved words.
QByteArray SampleSource() {
    // ToCodePage follows the current code page, so call this only while a UiTestEnvironment has
    // CP932 in force.
    return QByteArray::fromStdString(
        ToCodePage("// 挨拶\nint main() {\n    int n = 42; // 答え\n    return n;\n}\n"));
}

// What the batch road writes for the same source file and language.
QByteArray BatchFragment(const QString& sourcePath, long language, const QString& outputPath) {
    std::istringstream in;
    std::ostringstream out;
    // The language is an index into g_wordsFiles, which holds the test languages only while a
    // UiTestEnvironment exists.
    const BatchRequest request{QStringToPath(sourcePath), QStringToPath(outputPath),
                               GetWordsFilePath(g_wordsFiles, language), false};
    // A failed run gives an empty array, so a caller should check the fragment for content before
    // comparing with it.
    if (!BatchConvert(request, in, out).ok())
        return {};
    return ReadBytes(outputPath);
}

// Meant for text with bare LF line ends: an existing CR LF would become CR CR LF. The parameter is
// a copy, so the caller's bytes stay as they are.
QByteArray WithCrLf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// Plays a drag by hand: an enter event, then the drop, both sent to the viewport because that is
// where a scrolling text widget receives them. sendEvent delivers at once, so the view has handled
// the drop when this returns.
void Drop(CTintoraView& view, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.m_editSource->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.m_editSource->viewport(), &drop);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter sees each event before the widget does; the widget must outlive this constructor
    // only, as Qt drops the filter when the counter is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

// A view started as the window starts it, in fresh surroundings.
struct StartedView {
    // The order of the members matters. The environment comes first, so TMPDIR, code page and
    // languages are ready when the view is built, and it goes last, after the view that used its
    // directory. The services must likewise outlive the view that was given them.
    UiTestEnvironment environment;
    RecordingServices services;
    CTintoraView view{services};
    StartedView() { view.OnInitialUpdate(); }
};

}  // namespace

// A slot ending in _data fills the table for the slot of the same name without that ending, which
// then runs once for each row.
class TintoraViewTest : public QObject {
    Q_OBJECT

  private slots:
    void StartShowsPlaceholdersAndTheFirstLanguage() {
        StartedView started;
        // The names refer to the members of started and are not copies, so changes to services
        // reach the view.
        auto& [environment, services, view] = started;

        QCOMPARE(view.m_editSource->toPlainText(), kSourcePlaceholder);
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
        // The placeholder also stands in the member, as CP932 bytes, just as loaded text would.
        QCOMPARE(view.m_strSource, ToCodePage("(ここにソースを表示します)"));
        QCOMPARE(view.m_comboLanguage->count(), 2);
        QCOMPARE(view.m_comboLanguage->itemText(0), QStringLiteral("C++"));
        QCOMPARE(view.m_comboLanguage->itemText(1), QStringLiteral("Plain"));
        QCOMPARE(view.m_comboLanguage->currentIndex(), 0);
        QCOMPARE(view.m_progress->value(), 0);
        QCOMPARE(view.size(), view.sizeHint());
        QVERIFY(services.errors.isEmpty());
        QVERIFY(services.warnings.isEmpty());
    }

    void CommandLineNamesTheSource_data() {
        QTest::addColumn<QStringList>("arguments");  // "%1" stands for the directory
        QTest::addColumn<QString>("sourceBox");
        QTest::addColumn<QStringList>("errors");
        // The reminder names the key of every language found.
        const QString keyMessage =
            QStringLiteral("言語の種類(\"CPP\",\"PLAIN\")を3番目の引数に指定してください。");
        // The file holds "x\ny" with its last line open; the command-line road closes it, hence
        // the final line break in the box.
        QTest::newRow("one file") << QStringList{"%1/a.c"} << QString("x\ny\n") << QStringList{};
        // A second argument without a language key brings up the reminder, yet the source is still
        // loaded.
        QTest::newRow("two arguments")
            << QStringList{"%1/a.c", "%1/out.htm"} << QString("x\ny\n") << QStringList{keyMessage};
        QTest::newRow("missing file") << QStringList{"%1/none.c"} << kSourcePlaceholder
                                      << QStringList{"%1/none.cを開けません。"};
    }
    void CommandLineNamesTheSource() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sourceBox);
        QFETCH(QStringList, errors);
        // StartedView does not fit here, since the arguments must be in place before
        // OnInitialUpdate runs.
        UiTestEnvironment environment;
        environment.WriteFile("a.c", "x\ny");
        const QString directory = environment.Path("");
        for (const QString& argument : arguments)
            g_commandArgs.push_back(QStringToPath(argument.arg(directory)));
        RecordingServices services;
        CTintoraView view(services);
        view.OnInitialUpdate();

        QCOMPARE(view.m_editSource->toPlainText(), sourceBox);
        // The rows were written before the directory existed, so its path is filled in only now.
        for (QString& error : errors)
            error.replace("%1", directory);
        QCOMPARE(services.errors, errors);
    }

    void LoadButtonShowsTheChosenFileAndKeepsTheHtmlBox() {
        StartedView started;
        auto& [environment, services, view] = started;
        // The last line is open and must stay so: this road, unlike the command line, adds no line
        // end.
        services.fileChoices.push_back(environment.WriteFile("a.c", "int a;\r\nint b;"));
        view.m_editHtml->setPlainText("typed by hand");
        // A value other than 0 is needed to show that loading through the button resets the bar.
        view.m_progress->setValue(50);

        QTest::mouseClick(view.m_btnLoad, Qt::LeftButton);

        QCOMPARE(services.fileDialogCount, 1);
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("int a;\nint b;"));
        QCOMPARE(view.m_strSource, std::string("int a;\r\nint b;"));
        QCOMPARE(view.m_editHtml->toPlainText(), QStringLiteral("typed by hand"));
        QCOMPARE(view.m_progress->value(), 0);
        QVERIFY(services.errors.isEmpty());
    }

    // The code page and the language are found for each loaded file.
    void LoadFindsTheCodePageAndTheLanguage() {
        StartedView started;
        auto& [environment, services, view] = started;
        // CP932 has no "é", so this text would be damaged if any step fell back to the default
        // code page.
        const QByteArray utf8 =
            "\xEF\xBB\xBF"
            "main \xC3\xA9\xE6\x97\xA5\n";
        services.fileChoices.push_back(environment.WriteFile("notes.txt", utf8));
        view.OnLoadSource();
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("main é日\n"));
        // The view started at index 0, so the .txt name must have moved the list to Plain.
        QCOMPARE(view.m_comboLanguage->currentIndex(), 1);
        QCOMPARE(view.m_codePage, std::string("UTF-8"));

        view.OnConvert();
        QVERIFY(WaitForConversion(view));
        // "main" is a word that Plain paints, which shows that the conversion used the language
        // found.
        QVERIFY(view.m_editHtml->toPlainText().contains(QStringLiteral("main</font>")));
        QVERIFY(view.m_strHtml.find("\xC3\xA9\xE6\x97\xA5") != std::string::npos);
        view.OnShowHtml();
        // The page must declare the code page of the loaded file; with CP932 it would say
        // shift_jis.
        QVERIFY(ReadBytes(environment.Path("tinpag0.html")).contains("charset=utf-8"));

        // By the "#!" line, and back to CP932 for a file that is not UTF-8.
        services.fileChoices.push_back(
            environment.WriteFile("run", "#!/usr/bin/env cpp\nint \x83\x5C;\n"));
        // The name "run" has no extension, so the language can come only from the first line. The
        // second byte of the character, 0x5C, is also the ASCII backslash and must be read as part
        // of the pair.
        view.OnLoadSource();
        QCOMPARE(view.m_comboLanguage->currentIndex(), 0);
        QCOMPARE(view.m_codePage, std::string("CP932"));
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("#!/usr/bin/env cpp\nint ソ;\n"));
        // A file of no known language leaves the list as it is.
        view.m_comboLanguage->setCurrentIndex(1);
        // The list stands at 1 beforehand, because a wrong fall back to the first language would
        // go unnoticed at 0.
        services.fileChoices.push_back(environment.WriteFile("README", "x\n"));
        view.OnLoadSource();
        QCOMPARE(view.m_comboLanguage->currentIndex(), 1);
    }

    // The HTML box's placeholder moves to each loaded file's code page, whichever road the
    // file comes by; rendered in the wrong one it turned into characters no font could shape.
    void PlaceholderFollowsTheLoadedFilesCodePage_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QByteArray utf8 = "int \xE6\x97\xA5;\n";
        const QByteArray cp932 = "int \x93\xFA;\n";
        // Three roads times three encodings make nine rows. E6 97 A5 in UTF-8 and 93 FA in CP932
        // are the same character, so the same text is expected throughout.
        for (const char* road : {"command line", "load button", "drop"}) {
            QTest::addRow("%s, UTF-8", road) << road << utf8 << QStringLiteral("int 日;\n");
            QTest::addRow("%s, UTF-8 with mark", road)
                << road << "\xEF\xBB\xBF" + utf8 << QStringLiteral("int 日;\n");
            QTest::addRow("%s, CP932", road) << road << cp932 << QStringLiteral("int 日;\n");
        }
    }
    void PlaceholderFollowsTheLoadedFilesCodePage() {
        QFETCH(QString, road);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        UiTestEnvironment environment;
        const QString path = environment.WriteFile("a.c", bytes);
        // An argument must be there before the view starts, while the other two roads need a view
        // that has already started.
        if (road == "command line")
            g_commandArgs.push_back(QStringToPath(path));
        RecordingServices services;
        CTintoraView view(services);
        view.OnInitialUpdate();
        if (road == "load button") {
            services.fileChoices.push_back(path);
            view.OnLoadSource();
        } else if (road == "drop") {
            Drop(view, {QUrl::fromLocalFile(path)});
        }
        // From here on a matching Qt warning fails the test, so this has to stand before grab(),
        // which renders the boxes and so makes Qt shape their text.
        QTest::failOnWarning(QRegularExpression("OpenType support missing"));
        view.grab();

        QCOMPARE(view.m_editSource->toPlainText(), shown);
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
    }

    void CancelledDialogChangesNothing() {
        StartedView started;
        auto& [environment, services, view] = started;
        view.m_editSource->setPlainText("my work");
        view.m_progress->setValue(50);

        // No choice was queued, so the dialog answers as cancelled. The count below shows that it
        // was asked, and that nothing changed for that reason.
        view.OnLoadSource();

        QCOMPARE(services.fileDialogCount, 1);
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("my work"));
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
        QCOMPARE(view.m_progress->value(), 50);
    }

    void UnreadableFileIsReportedAndKeepsTheTypedText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("missing, chosen") << "none.c" << false;
        QTest::newRow("missing, dropped") << "none.c" << true;
        QTest::newRow("folder, dropped") << "folder" << true;
    }
    void UnreadableFileIsReportedAndKeepsTheTypedText() {
        QFETCH(QString, name);
        QFETCH(bool, dropped);
        StartedView started;
        auto& [environment, services, view] = started;
        QVERIFY(QDir(environment.Path("")).mkdir("folder"));
        const QString path = environment.Path(name);
        // Queued for the dropped rows as well, where no dialog opens and it is left unused.
        services.fileChoices.push_back(path);
        view.m_editSource->setPlainText("my work");

        if (dropped) {
            Drop(view, {QUrl::fromLocalFile(path)});
        } else {
            view.OnLoadSource();
        }

        // The list must match as a whole: one message, naming the full path.
        QCOMPARE(services.errors, QStringList{path + QStringLiteral("を開けません。")});
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("my work"));
    }

    void BinaryAndHugeFilesLoadUpToTheirFirstNul_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("convert");
        // The literal is split because "E" is a hex digit and would be drawn into the escape.
        QByteArray binary(
            "\x7F"
            "ELF");
        // Every byte but 0x1A, which ends the text.
        for (int b = 1; b < 0x100; ++b) {
            if (b != 0x1A)
                binary += static_cast<char>(b);
        }
        // The length is given because a plain literal would end at its first NUL. It counts that
        // NUL, 13 characters and the literal's own closing NUL, 15 in all.
        binary += QByteArray("\0after the NUL", 15);
        QTest::newRow("binary") << binary << true;
        // 50 MB of CP932 lines with two-byte characters.
        QTest::newRow("50 MB") << QByteArray("int a = 1; // \x88\xA5\x8E\x41\n").repeated(2'000'000)
                               << false;
    }
    void BinaryAndHugeFilesLoadUpToTheirFirstNul() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, convert);
        StartedView started;
        auto& [environment, services, view] = started;
        services.fileChoices.push_back(environment.WriteFile("input", bytes));

        view.OnLoadSource();

        // What the box holds, as the commands read it back.
        const QByteArray text =
            WithCrLf(bytes.contains('\0') ? bytes.left(bytes.indexOf('\0')) : bytes);
        QVERIFY(services.errors.isEmpty());
        // Passing true reads the boxes into the members, so the comparison covers the way into the
        // widget and back, not just the loader.
        view.UpdateData(true);
        QVERIFY(QByteArray::fromStdString(view.m_strSource) == text);
        if (convert) {
            view.OnConvert();
            QVERIFY(WaitForConversion(view));
            QVERIFY(view.m_editHtml->toPlainText().startsWith(QStringLiteral("<pre>")));
            // Converting reads the source box again and must leave the text as it was.
            QVERIFY(QByteArray::fromStdString(view.m_strSource) == text);
        }
    }

    void FileThatVanishesAfterTheDialogIsReportedAndKeepsTheTypedText() {
        StartedView started;
        auto& [environment, services, view] = started;
        services.fileChoices.push_back(environment.WriteFile("vanishing.c", "int a;\n"));
        // The file goes after it was chosen and before it is read, so the failure arises in
        // loading and not in the dialog.
        services.afterChoice = [](const QString& path) { QFile::remove(path); };
        view.m_editSource->setPlainText("my work");

        view.OnLoadSource();

        QCOMPARE(services.errors,
                 QStringList{environment.Path("vanishing.c") + QStringLiteral("を開けません。")});
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("my work"));
    }

    void DropLoadsTheFirstFileOnly() {
        StartedView started;
        auto& [environment, services, view] = started;
        const QString first = environment.WriteFile("first.c", "first\n");
        const QString second = environment.WriteFile("second.c", "second\n");
        view.m_progress->setValue(30);

        Drop(view, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});

        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("first\n"));
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
        // Unlike the load button, which sets the bar to 0, a drop leaves it where it stood.
        QCOMPARE(view.m_progress->value(), 30);
    }

    void ConvertGivesTheBatchFragment_data() {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("typedLanguage");
        QTest::addColumn<int>("language");
        QTest::newRow("first language") << 0 << QString() << 0;
        QTest::newRow("second language") << 1 << QString() << 1;
        // Index 1 is selected and then a name is typed over it. The conversion goes by the typed
        // name, finds no such language and takes the first one, so 0 is expected and not 1.
        QTest::newRow("name not in the list") << 1 << QString("Cobol") << 0;
    }
    void ConvertGivesTheBatchFragment() {
        QFETCH(int, listIndex);
        QFETCH(QString, typedLanguage);
        QFETCH(int, language);
        StartedView started;
        auto& [environment, services, view] = started;
        const QString sourcePath = environment.WriteFile("sample.cpp", SampleSource());
        const QByteArray batch = BatchFragment(sourcePath, language, environment.Path("out.html"));
        // Guards against an empty fragment from a failed batch run. The case of the tag is left
        // open.
        QVERIFY(batch.contains("<pre>") || batch.contains("<PRE>"));
        services.fileChoices.push_back(sourcePath);
        view.OnLoadSource();
        // Set after loading, because loading can itself move the list to the language it finds.
        view.m_comboLanguage->setCurrentIndex(listIndex);
        if (!typedLanguage.isEmpty())
            view.m_comboLanguage->setEditText(typedLanguage);
        view.m_editHtml->setPlainText("replaced");

        QTest::mouseClick(view.m_btnConvert, Qt::LeftButton);
        QVERIFY(WaitForConversion(view));

        // The batch file has bare LF line ends, so it needs CR LF to match the member, while the
        // box below is compared with LF as it is.
        QCOMPARE(QByteArray::fromStdString(view.m_strHtml), WithCrLf(batch));
        QCOMPARE(view.m_editHtml->toPlainText(), ToQString(batch.toStdString()));
        QCOMPARE(QByteArray::fromStdString(view.m_strSource), WithCrLf(SampleSource()));
    }

    // If both languages gave the same fragment, the comparison with the batch road could not tell
    // when the view used the wrong one.
    void LanguagesGiveDifferentFragments() {
        UiTestEnvironment environment;
        const QString sourcePath = environment.WriteFile("sample.cpp", SampleSource());
        // C++ paints its reserved word and Plain its own word, and neither the other's.
        const QByteArray cpp = BatchFragment(sourcePath, 0, environment.Path("0.html"));
        const QByteArray plain = BatchFragment(sourcePath, 1, environment.Path("1.html"));
        QVERIFY(cpp.contains("<b></font><font color=\"#0000ff\">int</b>"));
        QVERIFY(!cpp.contains("#ff00ff"));
        QVERIFY(plain.contains("<font color=\"#ff00ff\">main</font>"));
        QVERIFY(!plain.contains("#0000ff"));
    }

    void ConvertReportsProgressUpToTheTotal() {
        StartedView started;
        auto& [environment, services, view] = started;
        view.show();
        // A window that is not exposed gets no paint events, and the count at the end would stay
        // at 0.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.m_editSource->setPlainText(QString::fromStdString(SampleSource().toStdString()));
        // The spy and the counter are set up after the start, so they record the conversion alone.
        QSignalSpy values(view.m_progress, &QProgressBar::valueChanged);
        PaintCounter paints(view.m_progress);
        // Compiling the first language's words file in the current code page gives the number of
        // units that the bar must take as its maximum.
        const int32_t total =
            CompileWordsFile(g_wordsFiles.front().path, AnsiCodePage())->ProgressUnits();

        view.OnConvert();
        QVERIFY(WaitForConversion(view));

        QCOMPARE(view.m_progress->maximum(), total);
        QVERIFY(values.size() >= 3);
        // The last value is left out because the bar drops back to 0 at the end. With four values,
        // the second and third are each compared with the one before.
        for (qsizetype i = 1; i + 1 < values.size(); ++i) {
            QVERIFY(values[i][0].toInt() > values[i - 1][0].toInt());
        }
        QCOMPARE(values.last()[0].toInt(), 0);  // the final report, position equal to total
        QVERIFY2(paints.count >= 3, "the bar was not repainted while converting");
    }

    void UpdateProgressBarUsesTheWholeRange_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("under way") << 10 << 25 << 25 << 10;
        // Reaching the total empties the bar, so position 25 of 25 shows 0.
        QTest::newRow("finished") << 25 << 25 << 25 << 0;
        // Cut to 16 bits, 65536 would become 0 and 70000 would become 4464.
        QTest::newRow("beyond 16 bits") << 65536 << 70000 << 70000 << 65536;
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so the
        // maximum stays at 1.
        QTest::newRow("nothing to do") << 0 << 0 << 1 << 0;
    }
    void UpdateProgressBarUsesTheWholeRange() {
        QFETCH(int, position);
        QFETCH(int, total);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QProgressBar bar;
        UpdateProgressBar(bar, position, total);
        QCOMPARE(bar.maximum(), maximum);
        QCOMPARE(bar.value(), value);
    }

    void ShowHtmlWritesThePageAndOpensIt() {
        StartedView started;
        auto& [environment, services, view] = started;
        const QString pagePath = environment.Path("tinpag0.html");
        // The charset follows the CP932 code page, and the title must be in the same bytes as the
        // rest of the page.
        const std::string header =
            "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=shift_jis\">\n<title>" +
            ToCodePage("ティントラ！！") +
            "</title>\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">";

        view.m_editHtml->setPlainText(QStringLiteral("<pre>一行目\n二行目</pre>"));
        QTest::mouseClick(view.m_btnShow, Qt::LeftButton);
        // The page keeps bare LF line ends, unlike the member, which holds CR LF.
        QCOMPARE(ReadBytes(pagePath),
                 QByteArray::fromStdString(header + ToCodePage("<pre>一行目\n二行目</pre>") +
                                           "\n</html>\n"));
        QCOMPARE(services.openedUrls, QList<QUrl>{QUrl::fromLocalFile(pagePath)});

        view.m_editHtml->clear();
        view.OnShowHtml();
        // The same file is written again under the same number, and nothing of the longer first
        // page may remain.
        QCOMPARE(ReadBytes(pagePath), QByteArray::fromStdString(header + "\n</html>\n"));
        QCOMPARE(services.openedUrls.size(), 2);
        QCOMPARE(view.m_editHtml->toPlainText(), QString());
        QVERIFY(services.errors.isEmpty());

        // No browser: the page is still written, and the box names it.
        services.browserStarts = false;
        // The recorder calls the failure callback inside OpenUrl, so the message is already there
        // when this returns.
        view.OnShowHtml();
        QCOMPARE(services.errors,
                 QStringList{QStringLiteral("ブラウザを起動できませんでした。ページは次のファイルに"
                                            "あります:\n") +
                             pagePath});
        QCOMPARE(ReadBytes(pagePath), QByteArray::fromStdString(header + "\n</html>\n"));
    }

    void PreviewWithoutTemporaryFileWarnsOnceAndOpensNothing_data() {
        QTest::addColumn<QString>("tmpDir");  // "%1" stands for the test's directory
        QTest::newRow("missing") << "%1/missing";
        QTest::newRow("a plain file") << "%1/plain";
        // New files cannot be created here whatever the rights of the user, so the row also holds
        // when the tests run as root.
        QTest::newRow("not writable even by root") << "/proc/self";
    }
    void PreviewWithoutTemporaryFileWarnsOnceAndOpensNothing() {
        QFETCH(QString, tmpDir);
        // TMPDIR has to change after the environment sets it and before the view is built, which
        // StartedView leaves no room for.
        UiTestEnvironment environment;
        environment.WriteFile("plain", "x");
        qputenv("TMPDIR", QFile::encodeName(tmpDir.replace("%1", environment.Path(""))));
        RecordingServices services;
        CTintoraView view(services);
        view.OnInitialUpdate();
        view.OnShowHtml();
        view.OnConvert();
        QVERIFY(WaitForConversion(view));
        view.OnShowHtml();

        // One warning in all, across the start, two previews and the conversion between them.
        QCOMPARE(services.warnings.size(), 1);
        QCOMPARE(services.warnings.front().first, QStringLiteral("CMyTempFileのエラー"));
        QVERIFY(services.warnings.front().second.endsWith(
            QStringLiteral("に一時ファイルを作成できませんでした。")));
        QVERIFY(services.openedUrls.isEmpty());
        QVERIFY(services.errors.isEmpty());
        // Converting needs no temporary file, so it must still work.
        QVERIFY(view.m_editHtml->toPlainText().startsWith(QStringLiteral("<pre>")));
    }

    void ResizeScalesEveryControl() {
        StartedView started;
        auto& [environment, services, view] = started;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<QWidget*> controls{view.m_editSource,    view.m_editHtml,   view.m_btnLoad,
                                       view.m_comboLanguage, view.m_btnConvert, view.m_btnShow,
                                       view.m_progress};
        QList<QRect> before;
        for (QWidget* control : controls)
            before.append(control->geometry());

        // Only the width doubles. A control at x 10 and 100 wide must land at x 20 and be 200
        // wide, with its top and height unchanged.
        view.resize(view.width() * 2, view.height());

        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QRect& was = before[i];
            QCOMPARE(controls[i]->geometry(),
                     QRect(was.x() * 2, was.y(), was.width() * 2, was.height()));
        }
        // A second start must bring the form back to its first layout; the source box stands for
        // the rest.
        view.OnInitialUpdate();
        QCOMPARE(view.m_editSource->geometry(), before.front());
    }

    void FormMatchesTheTemplate() {
        StartedView started;
        auto& [environment, services, view] = started;
        const QList<QWidget*> tabOrder{view.m_editSource,    view.m_editHtml,   view.m_btnLoad,
                                       view.m_comboLanguage, view.m_btnConvert, view.m_btnShow};
        QList<QWidget*> chain;
        // The focus chain is a ring that also holds inner widgets, which are skipped. The walk
        // ends even if a control is missing: the source box is met again on the next lap and
        // appended twice, and the comparison fails.
        for (QWidget* widget = tabOrder.front(); chain.size() < tabOrder.size();
             widget = widget->nextInFocusChain()) {
            if (tabOrder.contains(widget))
                chain.append(widget);
        }
        QCOMPARE(chain, tabOrder);
        QCOMPARE(view.m_btnLoad->text(), QStringLiteral("1.ソース読込み"));
        QCOMPARE(view.m_btnConvert->text(), QStringLiteral("2.ソース→html"));
        QCOMPARE(view.m_btnShow->text(), QStringLiteral("3.html表示"));
        QVERIFY(view.m_comboLanguage->isEditable());
        // Source box above the bar above the HTML box; the buttons in a column to their right.
        QVERIFY(view.m_editSource->geometry().bottom() < view.m_progress->geometry().top());
        QVERIFY(view.m_progress->geometry().bottom() < view.m_editHtml->geometry().top());
        QVERIFY(view.m_editSource->geometry().right() < view.m_btnLoad->geometry().left());
    }

    // Both boxes show code in the fixed font, with a tab reaching the next multiple of eight
    // columns: every "x" below stands in the ninth column.
    void BoxesLineUpColumns_data() {
        QTest::addColumn<bool>("htmlBox");
        QTest::newRow("source box") << false;
        QTest::newRow("HTML box") << true;
    }
    void BoxesLineUpColumns() {
        QFETCH(bool, htmlBox);
        StartedView started;
        CTintoraView& view = started.view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TextBox& box = htmlBox ? *view.m_editHtml : *view.m_editSource;
        // Eight narrow and eight wide letters end at the same place only in a fixed font. In the
        // last line the tab has to fill the six columns left after "ab".
        box.setPlainText("\tx\n12345678x\niiiiiiiix\nWWWWWWWWx\nab\tx");

        QList<int> columns;
        for (QTextBlock line = box.document()->begin(); line.isValid(); line = line.next()) {
            QTextCursor cursor(line);
            // The cursor is put just before the "x", so its rectangle gives the pixel position
            // where that letter starts.
            cursor.setPosition(line.position() + static_cast<int>(line.text().indexOf('x')));
            columns.append(box.cursorRect(cursor).left());
        }
        // Five copies of the first position are expected, so a missing line fails as well as a
        // shifted one.
        QCOMPARE(columns, QList<int>(5, columns.front()));
    }

    void BoxesGiveBackEveryByteTheyWereGiven_data() {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("member");
        QTest::newRow("undecodable bytes") << "CP932" << QByteArray("a\x81\xFF\r\n\x80z");
        // Qt's plain text of a document turns a no-break space into an ordinary one, so the view
        // must read the box in a way that keeps it.
        QTest::newRow("no-break space") << "UTF-8"
                                        << QByteArray(
                                               "a\xC2\xA0"
                                               "b\r\n");
        QTest::newRow("tab and trailing blanks") << "CP932" << QByteArray("\tx  \r\n  \r\n");
        // Covers a lone CR inside a line, right before a CR LF and at the very end.
        QTest::newRow("lone CR") << "CP932" << QByteArray("a\rb\r\r\nc\r");
    }
    void BoxesGiveBackEveryByteTheyWereGiven() {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, member);
        StartedView started;
        auto& view = started.view;
        // Must be set before UpdateData, which converts by this code page in both directions.
        view.m_codePage = codePage.toStdString();
        view.m_strSource = member.toStdString();
        view.m_strHtml = member.toStdString();
        view.UpdateData(false);
        // Emptied in between, so what is compared below can have come only from the boxes.
        view.m_strSource.clear();
        view.m_strHtml.clear();
        view.UpdateData(true);
        QCOMPARE(QByteArray::fromStdString(view.m_strSource), member);
        QCOMPARE(QByteArray::fromStdString(view.m_strHtml), member);
    }

    void FocusTrackingRemembersTheLastTextBox() {
        StartedView started;
        auto& [environment, services, view] = started;
        view.show();
        // The window is shown but not yet active, so no text box has had the focus.
        QCOMPARE(view.GetFocusBox(), CTintoraView::kNoBox);
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QCOMPARE(view.GetFocusBox(),
                 CTintoraView::kSourceBox);  // the first control takes the focus
        view.m_editHtml->setFocus();
        QCOMPARE(view.GetFocusBox(), CTintoraView::kHtmlBox);
        // A button takes the focus without replacing the remembered box, so a command started from
        // it can still tell which box was last in use.
        view.m_btnConvert->setFocus();
        QCOMPARE(view.GetFocusBox(), CTintoraView::kHtmlBox);
        view.m_editSource->setFocus();
        QCOMPARE(view.GetFocusBox(), CTintoraView::kSourceBox);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TintoraViewTest)
#include "tintora_view_test.moc"
