// The main window: caption, menu and shortcuts, edit commands, File New / Open, recent files.
#include "ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <clocale>

#include "app/startup.h"
#include "support/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/tintora_doc.h"
#include "ui/tintora_view.h"

using namespace tintora;

namespace {

// Cases compare against this exact text to prove that a command left the source box alone, or that
// File New put it back.
const QString kSourcePlaceholder = QStringLiteral("(ここにソースを表示します)");
const QString kHtmlPlaceholder = QStringLiteral("(ここに変換後のHTMLを表示します)");

// The window as the program starts it, shown on the offscreen screen.
struct StartedFrame {
    // Members are built in this order and destroyed in reverse. The environment comes first
    // because it redirects the settings and TMPDIR, loads the word files and empties g_commandArgs
    // before the document and window exist; the window goes before the document and services it
    // was given.
    UiTestEnvironment environment;
    RecordingServices services;
    CTintoraDoc document;
    CMainFrame frame{document, services};
    // Bound once, when the frame is built, so the frame must already have its view when its
    // constructor returns.
    CTintoraView& view = *frame.GetActiveView();

    StartedFrame() {
        // The environment has just emptied g_commandArgs, so this starts without a file. A case
        // that wants a command-line file adds it afterwards and calls OnNewDocument again.
        document.OnNewDocument();
        frame.show();
        // Focus and shortcuts work only in an active window. A failure here is recorded, but a
        // constructor cannot end the test function, so the case still runs on.
        if (!QTest::qWaitForWindowActive(&frame))
            QTest::qFail("window not active", __FILE__, __LINE__);
    }

    // The index is the position in the menu bar: 0 file, 1 edit, 2 view, 3 help.
    QMenu* Menu(int index) const { return frame.menuBar()->actions().at(index)->menu(); }

    // The menu's entries as "text|shortcut", separators as "-", hidden entries left out.
    static QStringList Entries(QMenu* menu) {
        QStringList entries;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            // The label carries its own shortcut text after a tab, while the part behind the bar
            // is the key Qt really binds. "開く(&O)...\tCtrl+O|Ctrl+O" therefore shows that the two
            // agree. A submenu's entry has no key and ends in a bare "|".
            entries.append(action->isSeparator()
                               ? QStringLiteral("-")
                               : action->text() + "|" + action->shortcut().toString());
        }
        return entries;
    }

    // Takes the first entry whose text begins with textStart, so callers can leave out the
    // mnemonic and shortcut. Hidden and disabled entries are found too, which lets a case check
    // isVisible() or isEnabled() on the result. With no match the failure is recorded and null
    // comes back.
    QAction* Command(int menu, const QString& textStart) const {
        for (QAction* action : Menu(menu)->actions()) {
            if (action->text().startsWith(textStart))
                return action;
        }
        QTest::qFail(qPrintable("no command " + textStart), __FILE__, __LINE__);
        return nullptr;
    }
};

}  // namespace

// Each case builds its own window on a fresh UiTestEnvironment and drives it through menu actions,
// key clicks or direct calls to the handlers. File dialogs are answered from the queue
// services.fileChoices, and errors, start directories and suggested names are read back from the
// same recorder. Conversions end later than the call that starts them, so WaitForConversion must
// come before their result is checked. The clipboard, the locale and g_commandArgs belong to the
// whole process, so a case sets them itself before relying on them.
class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void CaptionMenusAndShortcuts() {
        StartedFrame started;
        QCOMPARE(started.frame.windowTitle(), QStringLiteral("ティントラ！！"));
        QStringList titles;
        for (QAction* action : started.frame.menuBar()->actions())
            titles.append(action->text());
        QCOMPARE(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
        // The menu is never really opened here, so the signal that opening it would send is sent
        // by hand before the entries are read.
        emit started.Menu(0)->aboutToShow();
        QCOMPARE(StartedFrame::Entries(started.Menu(0)),
                 (QStringList{"新規作成(&N)\tCtrl+N|Ctrl+N", "開く(&O)...\tCtrl+O|Ctrl+O",
                              "HTMLを保存...\tCtrl+S|Ctrl+S", "-", "最近使ったﾌｧｲﾙ|", "-",
                              "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)|"}));
        // With no recent files a single disabled entry holds their place; once there are files it
        // is hidden.
        QVERIFY(!started.Command(0, "最近使ったﾌｧｲﾙ")->isEnabled());
        QCOMPARE(StartedFrame::Entries(started.Menu(1)),
                 (QStringList{"元に戻す(&U)\tCtrl+Z|Ctrl+Z", "-", "切り取り(&T)\tCtrl+X|Ctrl+X",
                              "ｺﾋﾟｰ(&C)\tCtrl+C|Ctrl+C", "貼り付け(&P)\tCtrl+V|Ctrl+V",
                              "全て選択(&A)\tCtrl+A|Ctrl+A", "-",
                              "書式付きでコピー(&F)\tCtrl+Shift+C|Ctrl+Shift+C"}));
        QCOMPARE(
            StartedFrame::Entries(started.Menu(2)),
            (QStringList{"プレビュー(&P)|", "-", "行番号(&L)|", "タブ幅(&T)|", "テーマ(&M)|"}));
        // The order matters to ViewMenuSwitchesThePreviewAndRemembersTheOptions, which picks
        // widths by index: 0 keeps tabs, 2 is a width of 4.
        QCOMPARE(StartedFrame::Entries(started.Command(2, "タブ幅")->menu()),
                 (QStringList{"タブのまま(&K)|", "&2|", "&4|", "&8|"}));
        QCOMPARE(StartedFrame::Entries(started.Menu(3)),
                 QStringList{"Tintora のﾊﾞｰｼﾞｮﾝ情報(&A)...|"});
    }

    // Outside a Japanese locale the window speaks English; the shortcuts stay.
    void EnglishCaptionMenusAndButtons() {
        // A null argument only asks for the current locale. The returned text may be overwritten
        // by the next setlocale call, so it is copied into a QByteArray before the locale changes.
        const char* japanese = setlocale(LC_MESSAGES, nullptr);
        const QByteArray previous(japanese ? japanese : "C");
        setlocale(LC_MESSAGES, "C.UTF-8");
        {
            // Built after the locale switch, because the environment starts the translations and
            // the window takes its texts while it is constructed. The inner block destroys the
            // window before the old locale returns.
            StartedFrame started;
            QCOMPARE(started.frame.windowTitle(), QStringLiteral("Tintora!!"));
            QStringList titles;
            for (QAction* action : started.frame.menuBar()->actions())
                titles.append(action->text());
            QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
            QCOMPARE(StartedFrame::Entries(started.Menu(1)).last(),
                     QStringLiteral("Copy &Formatted\tCtrl+Shift+C|Ctrl+Shift+C"));
            QCOMPARE(started.view.m_editSource->toPlainText(),
                     QStringLiteral("(The source is shown here)"));
            QStringList buttons;
            for (QPushButton* button : started.view.findChildren<QPushButton*>())
                buttons.append(button->text());
            // Sorting frees the check from the order in which the buttons were created; their
            // leading digits give a fixed order.
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"1. Load source", "2. Source → HTML", "3. Show HTML"}));
        }
        setlocale(LC_MESSAGES, previous.constData());
    }

    void EditCommandsDoNothingBeforeABoxHadTheFocus() {
        // StartedFrame is not used because it shows and activates the window, which could hand the
        // focus to a box. This frame is never shown, so the edit commands have no target.
        UiTestEnvironment environment;
        RecordingServices services;
        CTintoraDoc document;
        CMainFrame frame(document, services);
        document.OnNewDocument();
        // The known text catches faults both ways: a copy or cut would replace it, and a paste
        // would bring it into a box.
        QGuiApplication::clipboard()->setText("before");

        frame.OnEditCopy();
        frame.OnEditCut();
        frame.OnEditSelectAll();
        frame.OnEditPaste();

        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(frame.GetActiveView()->m_editSource->toPlainText(), kSourcePlaceholder);
        QVERIFY(!frame.GetActiveView()->m_editSource->textCursor().hasSelection());
        QVERIFY(!frame.GetActiveView()->m_editHtml->textCursor().hasSelection());
    }

    void ShortcutsReachTheBoxThatLastHadTheFocus() {
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editHtml->setPlainText("html text");
        view.m_editHtml->setFocus();
        // The focus moves on to a button, so the shortcut can find the HTML box only if the frame
        // remembers which box had the focus last.
        view.m_btnConvert->setFocus();

        QTest::keyClick(view.m_btnConvert, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(view.m_editHtml->hasFocus());
        // Select All gave the focus back to the box, so it is moved away again to put Ctrl+C to
        // the same test.
        view.m_btnConvert->setFocus();
        QTest::keyClick(view.m_btnConvert, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("html text"));
        QCOMPARE(view.m_editSource->toPlainText(), kSourcePlaceholder);
    }

    void CutPasteAndUndoActOnTheTargetBox() {
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editSource->setFocus();
        view.m_editSource->setPlainText("abc");
        view.m_btnLoad->setFocus();

        started.frame.OnEditSelectAll();
        started.frame.OnEditCut();
        // The box is left really empty; the placeholder does not come back by itself.
        QCOMPARE(view.m_editSource->toPlainText(), QString());
        started.frame.OnEditPaste();
        // Pasting twice makes two undo steps, so one undo must lead from "abcabc" to "abc" and not
        // to an empty box.
        started.frame.OnEditPaste();
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("abcabc"));
        started.frame.OnEditUndo();
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
    }

    void SelectAllSelectsTextTypedSinceTheLastExchange() {
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editSource->setFocus();
        // Real key events change only the widget, after the last exchange with the view's stored
        // text. A selection measured by the stored length would stop short of the typed part.
        QTest::keyClicks(view.m_editSource, " and much more typed text");

        started.frame.OnEditSelectAll();

        // selectedText() gives line breaks as U+2029 while toPlainText() gives '\n', so this
        // comparison holds only for text on a single line.
        QCOMPARE(view.m_editSource->textCursor().selectedText(), view.m_editSource->toPlainText());
    }

    // At 500 x 400 the language list was cut to half its height.
    void WindowShrinksNoFurtherThanItsControlsCanBeDrawn() {
        StartedFrame started;
        CTintoraView& view = started.view;

        started.frame.resize(500, 400);

        // The request for 400 must be refused by the window's minimum size; otherwise the checks
        // below would not be made at the smallest size.
        QVERIFY(started.frame.height() > 400);
        // Only direct children are measured, since scroll bars and viewports inside a control are
        // laid out by the control itself. A widget without a minimum hint reports -1 by -1 and
        // passes.
        for (const QWidget* control : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible())
                continue;
            QVERIFY2(control->width() >= control->minimumSizeHint().width() &&
                         control->height() >= control->minimumSizeHint().height(),
                     control->metaObject()->className());
        }
    }

    void FileNewStartsAfresh() {
        StartedFrame started;
        CTintoraView& view = started.view;
        const QSize startSize = started.frame.size();
        view.m_editSource->setPlainText("source");
        view.m_editHtml->setPlainText("html");
        // Needs at least two languages; the word files of the test directory supply exactly two.
        view.m_comboLanguage->setCurrentIndex(1);
        started.frame.resize(startSize + QSize(200, 100));

        started.Command(0, "新規作成")->trigger();

        QCOMPARE(view.m_editSource->toPlainText(), kSourcePlaceholder);
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
        // The count is checked along with the index: if File New filled the list again without
        // emptying it, there would be four entries.
        QCOMPARE(view.m_comboLanguage->count(), 2);
        QCOMPARE(view.m_comboLanguage->currentIndex(), 0);
        QCOMPARE(started.frame.size(), startSize);
    }

    void FileOpenKeepsTheFileInTheSourceBox() {
        StartedFrame started;
        CTintoraView& view = started.view;
        const QString path = started.environment.WriteFile("open.c", "opened\n");
        // Queued before the command runs, because the recorder answers at once and treats an empty
        // queue as a cancelled dialog.
        started.services.fileChoices.push_back(path);
        view.m_editHtml->setPlainText("old html");

        started.Command(0, "開く")->trigger();

        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("opened\n"));
        // The old HTML belonged to another source, so opening a file puts the placeholder back
        // instead of keeping it.
        QCOMPARE(view.m_editHtml->toPlainText(), kHtmlPlaceholder);
        QCOMPARE(started.document.GetPathName(), path);
        QCOMPARE(started.document.RecentFiles(), QStringList{path});
        QCOMPARE(started.frame.windowTitle(), QStringLiteral("open.c - ティントラ！！"));
    }

    // The file dialogs start where the loaded file lies; before any, in the current directory.
    void FileDialogsStartInTheLoadedFilesDirectory_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("load button") << "load";
        QTest::newRow("File Open") << "open";
        QTest::newRow("HTMLを保存") << "save";
    }
    void FileDialogsStartInTheLoadedFilesDirectory() {
        QFETCH(QString, dialog);
        StartedFrame started;
        // No choice is queued, so each dialog counts as cancelled and loads or saves nothing; only
        // the directory it was given is recorded.
        const auto open = [&] {
            if (dialog == "load") {
                started.view.OnLoadSource();
            } else if (dialog == "open") {
                started.frame.OnFileOpen();
            } else {
                started.frame.OnFileSaveHtml();
                // Saving converts first while the HTML box holds nothing converted, so the
                // conversion has to end before the next step.
                QVERIFY(WaitForConversion(started.view));
            }
        };
        // WriteFile creates files but no directories, so "sub" must exist before it is called.
        QVERIFY(QDir(started.environment.Path("")).mkdir("sub"));
        const QString path = started.environment.WriteFile("sub/a.c", "int a;\n");

        open();
        // A drop loads the file without a dialog and so adds no entry to dialogDirectories; the
        // two entries expected below come from the two open() calls.
        started.view.OnDropSourceFile(path);
        open();

        QCOMPARE(started.services.dialogDirectories,
                 (QStringList{QString(), QFileInfo(path).absolutePath()}));
    }

    // A file opened later heads the list, though each start again loads the command line's.
    void CommandLineFileEntersTheRecentFiles() {
        StartedFrame started;
        const QString first = started.environment.WriteFile("a.c", "int a;\n");
        const QString later = started.environment.WriteFile("b.c", "int b;\n");
        // Must follow the construction of StartedFrame, whose environment empties the list. The
        // OnNewDocument call below then reads it.
        g_commandArgs.push_back(QStringToPath(first));

        started.document.OnNewDocument();
        QCOMPARE(started.document.RecentFiles(), QStringList{first});
        started.services.fileChoices.push_back(later);
        started.frame.OnFileOpen();
        QCOMPARE(started.document.RecentFiles(), (QStringList{later, first}));

        // An argument naming a file that does not exist must neither enter the list nor disturb
        // its order.
        g_commandArgs.front() = QStringToPath(started.environment.Path("none.c"));
        started.document.OnNewDocument();
        QCOMPARE(started.document.RecentFiles(), (QStringList{later, first}));
    }

    // Every road a file comes by names it in the caption; File New takes the name away.
    void CaptionNamesTheLoadedFile_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("caption");
        const QString named = QStringLiteral("a.c - ティントラ！！");
        QTest::newRow("command line") << "command line" << named;
        QTest::newRow("load button") << "load button" << named;
        QTest::newRow("drop") << "drop" << named;
        QTest::newRow("File Open") << "File Open" << named;
        QTest::newRow("recent file") << "recent file" << named;
        // This row queues a path that was never written, so the load fails and the caption stays
        // the bare program name.
        QTest::newRow("a file that cannot be read") << "unreadable"
                                                    << "ティントラ！！";
    }
    void CaptionNamesTheLoadedFile() {
        QFETCH(QString, road);
        QFETCH(QString, caption);
        StartedFrame started;
        CTintoraView& view = started.view;
        const QString path = started.environment.WriteFile("a.c", "int a;\n");
        // Queued for every road, but only those that open a dialog take it; for the others it
        // stays in the queue unused.
        started.services.fileChoices.push_back(road == "unreadable" ? path + ".missing" : path);

        if (road == "command line") {
            g_commandArgs.push_back(QStringToPath(path));
            started.document.OnNewDocument();
            // Emptied again so that the OnFileNew at the end finds no argument to load and the
            // name can leave the caption.
            g_commandArgs.clear();
        } else if (road == "load button" || road == "unreadable") {
            view.OnLoadSource();
        } else if (road == "drop") {
            view.OnDropSourceFile(path);
        } else if (road == "File Open") {
            started.frame.OnFileOpen();
        } else {
            // The file is listed without being loaded. Sending aboutToShow makes the menu show it,
            // and the prefix "&1 " then finds the newest entry by its number.
            started.document.AddToRecentFileList(path);
            emit started.Menu(0)->aboutToShow();
            started.Command(0, "&1 ")->trigger();
        }
        QCOMPARE(started.frame.windowTitle(), caption);

        started.frame.OnFileNew();
        QCOMPARE(started.frame.windowTitle(), QStringLiteral("ティントラ！！"));
    }

    void FileOpenOfAnUnreadableFileChangesNothing() {
        StartedFrame started;
        CTintoraView& view = started.view;
        const QString missing = started.environment.Path("missing.c");
        started.services.fileChoices.push_back(missing);
        view.m_editSource->setPlainText("my work");

        started.frame.OnFileOpen();

        // Comparing the whole list also proves that the user is told once and not twice.
        QCOMPARE(started.services.errors, QStringList{missing + QStringLiteral("を開けません。")});
        QCOMPARE(view.m_editSource->toPlainText(), QStringLiteral("my work"));
        QVERIFY(started.document.RecentFiles().isEmpty());
        QVERIFY(started.document.GetPathName().isEmpty());
    }

    void SaveHtmlWritesTheBoxWholeWithLfLineEnds() {
        StartedFrame started;
        CTintoraView& view = started.view;
        started.services.fileChoices.push_back(started.environment.WriteFile("a.c", "int a;\n"));
        started.frame.OnFileOpen();
        view.OnConvert();
        QVERIFY(WaitForConversion(view));
        // The target already exists with other content, so the checks below show that saving
        // replaces a file and does not append to it.
        const QString saved = started.environment.WriteFile("saved.html", "the old page");
        started.services.fileChoices.push_back(saved);

        started.Command(0, "HTMLを保存")->trigger();

        // The suggestion is the whole source name with ".html" added, a.c to a.c.html, so the old
        // extension stays.
        QCOMPARE(started.services.suggestedNames, QStringList{"a.c.html"});
        const QByteArray html = ReadBytes(saved);
        QVERIFY(html.startsWith("<pre>"));
        QVERIFY(!html.contains('\r'));
        // m_strHtml holds CRLF line ends and the file LF. Turning each '\n' of the file back into
        // "\r\n" must give the very same string, which shows that nothing else was lost or
        // changed.
        QCOMPARE(QString::fromLocal8Bit(html).replace('\n', "\r\n").toStdString(), view.m_strHtml);

        // Cancelled: nothing happens; a folder that does not exist: the user is told.
        started.frame.OnFileSaveHtml();
        const QString nowhere = started.environment.Path("missing/x.html");
        started.services.fileChoices.push_back(nowhere);
        started.frame.OnFileSaveHtml();
        // One error in all: the failed save reports its path, and the cancelled one before it
        // added nothing.
        QCOMPARE(started.services.errors, QStringList{nowhere + QStringLiteral("を開けません。")});
        QCOMPARE(ReadBytes(saved), html);
    }

    // As with the formatted copy, a box that holds nothing converted is converted first.
    void SaveHtmlShortcutConvertsWhileNothingIsConverted_data() {
        QTest::addColumn<QString>("htmlBox");  // null: the placeholder left as it is
        QTest::addColumn<bool>("converts");
        // A null string and "" are different rows: null leaves the placeholder standing, while ""
        // empties the box.
        QTest::newRow("nothing converted yet") << QString() << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank") << " \n\t\n" << true;
        // Mark-up typed by the user counts as a result and must be saved as it stands, not
        // replaced by a conversion of the source.
        QTest::newRow("the user's own mark-up") << "<pre><b>mine</b></pre>\n" << false;
    }
    void SaveHtmlShortcutConvertsWhileNothingIsConverted() {
        QFETCH(QString, htmlBox);
        QFETCH(bool, converts);
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editSource->setPlainText("int a;\n");
        // isNull() and not isEmpty(), or the "empty" row would leave the placeholder in the box
        // and repeat the first row.
        if (!htmlBox.isNull())
            view.m_editHtml->setPlainText(htmlBox);
        const QString saved = started.environment.Path("saved.html");
        started.services.fileChoices.push_back(saved);

        QTest::keyClick(view.m_btnConvert, Qt::Key_S, Qt::ControlModifier);
        // Returns at once when no conversion was started, so both kinds of row can share it.
        QVERIFY(WaitForConversion(view));

        const QByteArray html = ReadBytes(saved);
        // The coloured, bold "int" can only come from converting the source, so its presence must
        // match the row's flag.
        QCOMPARE(html.startsWith("<pre><font color=\"#0000ff\"><b>int</b></font>"), converts);
        QCOMPARE(QString::fromUtf8(html), view.m_editHtml->toPlainText());
        if (!converts)
            QCOMPARE(QString::fromUtf8(html), htmlBox);
    }

    void CopyFormattedShortcutPutsRichAndPlainText() {
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editSource->setPlainText("int a;\n");
        view.m_btnConvert->setFocus();
        QGuiApplication::clipboard()->setText("before");

        // Differs from plain Ctrl+C only by Shift, so the case also shows that the two shortcuts
        // are kept apart.
        QTest::keyClick(view.m_btnConvert, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(WaitForConversion(view));

        // Fetched only after the conversion, because the clipboard owns this object and replaces
        // it when new content is set.
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->text(), QStringLiteral("int a;\n"));
        QVERIFY(mime->html().startsWith("<pre><font color=\"#0000ff\"><b>int</b></font>"));
        // The conversion made for the copy is also left in the HTML box.
        QVERIFY(view.m_editHtml->toPlainText().startsWith("<pre>"));
    }

    // Each menu entry shows the state, and the options outlive the window.
    void ViewMenuSwitchesThePreviewAndRemembersTheOptions() {
        StartedFrame started;
        QAction* preview = started.Command(2, "プレビュー");
        QAction* lineNumbers = started.Command(2, "行番号");
        const QList<QAction*> widths = started.Command(2, "タブ幅")->menu()->actions();
        QVERIFY(!preview->isChecked());
        QVERIFY(!lineNumbers->isChecked());
        QVERIFY(widths[0]->isChecked());

        preview->trigger();
        QVERIFY(started.view.IsPreviewShown());
        preview->trigger();
        QVERIFY(!started.view.IsPreviewShown());
        lineNumbers->trigger();
        widths[2]->trigger();
        QCOMPARE(started.view.GetFragmentOptions().lineNumbers, true);
        QCOMPARE(started.view.GetFragmentOptions().tabWidth, 4);
        // The widths exclude each other: choosing 4 takes the mark from the entry that keeps tabs.
        QVERIFY(!widths[0]->isChecked());

        // A second document and window in the same environment read the same settings, which
        // stands for starting the program again.
        CTintoraDoc document;
        CMainFrame next(document, started.services);
        document.OnNewDocument();
        const auto entry = [&next](const QString& textStart) {
            for (QAction* action : next.menuBar()->actions().at(2)->menu()->actions()) {
                if (action->text().startsWith(textStart))
                    return action;
            }
            // The cast gives both return statements the type QAction*; a bare nullptr would make
            // the lambda's return type ambiguous.
            return static_cast<QAction*>(nullptr);
        };
        // The preview was switched off again above, so its entry starts without a mark here.
        QVERIFY(!entry("プレビュー")->isChecked());
        QVERIFY(entry("行番号")->isChecked());
        const QList<QAction*> nextWidths = entry("タブ幅")->menu()->actions();
        QVERIFY(nextWidths[2]->isChecked());
        QVERIFY(!nextWidths[0]->isChecked());
        QCOMPARE(next.GetActiveView()->GetFragmentOptions().tabWidth, 4);
    }

    // The rendered view stands in for the HTML box, but the edit commands keep its text.
    void EditCommandsActOnTheHtmlTextWhileThePreviewShows() {
        StartedFrame started;
        CTintoraView& view = started.view;
        view.m_editHtml->setPlainText("<pre><b>html</b> text</pre>");
        // Gives the HTML box the focus before the preview covers it, so that it is the box the
        // edit commands act on.
        view.m_editHtml->setFocus();
        started.Command(2, "プレビュー")->trigger();

        started.frame.OnEditSelectAll();
        started.frame.OnEditCopy();

        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("<pre><b>html</b> text</pre>"));
        // The rendered view shows "html text" without tags; the clipboard above got the mark-up,
        // so the copy cannot have come from the view.
        QCOMPARE(view.m_viewHtml->toPlainText(), QStringLiteral("html text"));
    }

    void RecentFilesKeepTheFourNewestAndReopen() {
        StartedFrame started;
        QStringList paths;
        // Each file holds its own name, so the text in the source box later tells which one was
        // opened.
        for (const char* name : {"1.c", "2.c", "3.c", "4.c", "5.c"}) {
            paths.append(started.environment.WriteFile(name, QByteArray(name) + "\n"));
            started.services.fileChoices.push_back(paths.last());
            started.frame.OnFileOpen();
        }
        started.services.fileChoices.push_back(paths[2]);
        started.view.OnLoadSource();  // the load button adds to the list too

        // After five opens the list is 5, 4, 3, 2, with 1.c dropped as the fifth. Loading 3.c
        // again moves it to the front without a second entry: 3, 5, 4, 2, which is paths[2], [4],
        // [3], [1].
        const QStringList expected{paths[2], paths[4], paths[3], paths[1]};
        QCOMPARE(started.document.RecentFiles(), expected);
        QSettings settings("Local AppWizard-Generated Applications", "Tintora");
        QCOMPARE(settings.value("Recent File List/File1").toString(), paths[2]);
        QCOMPARE(settings.value("Recent File List/File4").toString(), paths[1]);
        // The stored keys count from File1, and no fifth may be left behind.
        QVERIFY(!settings.contains("Recent File List/File5"));

        emit started.Menu(0)->aboutToShow();
        QVERIFY(!started.Command(0, "最近使ったﾌｧｲﾙ")->isVisible());
        // The fourth entry is 2.c; opening it through the menu loads it and moves it to the front.
        started.Command(0, "&4 ")->trigger();
        QCOMPARE(started.view.m_editSource->toPlainText(), QStringLiteral("2.c\n"));
        QCOMPARE(started.document.RecentFiles().front(), paths[1]);
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this .cpp and not in a header.
QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
