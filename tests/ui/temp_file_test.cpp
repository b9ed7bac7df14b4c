// The preview's temporary file: exclusive numbered creation, owner-only rights, removal.
#include "html/temp_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <string>
#include <vector>

#include "platform/signal_cleanup.h"
#include "support/ui_test_support.h"

using namespace tintora;

// Each test builds a UiTestEnvironment first, so TMPDIR names a fresh directory and the numbers
// CMyTempFile picks are predictable, and so the directory outlives the file object. The tests
// follow one page through Create, GetPath and Rewrite to its removal, by the destructor or by a
// signal. Files placed beforehand under the same name pattern show that foreign files stay as they
// were.
class TempFileTest : public QObject {
    Q_OBJECT

  private slots:
    void CreatesFirstFreeNumberForOwnerOnly() {
        UiTestEnvironment environment;
        environment.WriteFile("tinpag0.html", "someone else's");
        // An empty file takes its number just as a full one does: with 0 and 1 present, Create
        // must arrive at 2.
        environment.WriteFile("tinpag1.html", "");
        std::string warning;
        CMyTempFile file([&](const std::string& message) { warning = message; });

        QVERIFY(file.Create("tinpag", "html"));
        const QString path = QString::fromStdString(file.GetPath());
        QCOMPARE(path, environment.Path("tinpag2.html"));
        // Qt reports the owner's rights twice, as Owner and as User, so mode 0600 gives exactly
        // these four flags.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(ReadBytes(environment.Path("tinpag0.html")), QByteArray("someone else's"));
        QVERIFY(warning.empty());
    }

    void DestructionRemovesOnlyItsOwnFile() {
        UiTestEnvironment environment;
        environment.WriteFile("tinpag0.html", "taken");
        // Declared outside the inner block, so the path can still be checked once the file object
        // is gone.
        QString path;
        {
            CMyTempFile file({});
            QVERIFY(file.Create("tinpag", "html"));
            path = QString::fromStdString(file.GetPath());
            QVERIFY(QFile::exists(path));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(environment.Path("tinpag0.html")));
    }

    // As in the window: a terminating signal still removes the page.
    void ATerminatingSignalRemovesTheFile() {
        UiTestEnvironment environment;
        const QString path = environment.Path("tinpag0.html");
        // The signal has to kill a process, so a child takes it and the test runner lives on.
        const pid_t child = ::fork();
        if (child == 0) {
            RemoveRegisteredFilesOnSignals();
            CMyTempFile file({});
            file.Create("tinpag", "html");
            ::raise(SIGTERM);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Had the child survived the signal, _exit(0) would give a normal exit and this check
        // would fail.
        QVERIFY(WIFSIGNALED(status));
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(environment.Path("")));
    }

    void RewriteReplacesTheWholeContent() {
        UiTestEnvironment environment;
        CMyTempFile file({});
        QVERIFY(file.Create("tinpag", "html"));
        const QString path = QString::fromStdString(file.GetPath());
        QVERIFY(file.Rewrite("a much longer first page\r\n"));
        // Without truncation the shorter text would leave "second longer first page" in the file.
        QVERIFY(file.Rewrite("second"));
        QCOMPARE(ReadBytes(path), QByteArray("second"));
    }

    void RewriteDoesNotFollowALinkPutInPlaceOfTheFile() {
        UiTestEnvironment environment;
        const QString target = environment.WriteFile("target.txt", "keep");
        CMyTempFile file({});
        QVERIFY(file.Create("tinpag", "html"));
        const QString path = QString::fromStdString(file.GetPath());
        // From here the page's path is a link to target.txt; Rewrite must fail rather than write
        // through it.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
        QVERIFY(!file.Rewrite("page"));
        QCOMPARE(ReadBytes(target), QByteArray("keep"));
    }

    void MissingDirectoryIsReportedOnceWithoutCreatingAnything() {
        UiTestEnvironment environment;
        const QByteArray missing = QFile::encodeName(environment.Path("missing"));
        qputenv("TMPDIR", missing);
        std::vector<std::string> warnings;
        CMyTempFile file([&](const std::string& message) { warnings.push_back(message); });

        QVERIFY(!file.Create("tinpag", "html"));
        QVERIFY(!file.IsCreated());
        QVERIFY(file.GetPath().empty());
        // Rewrite without a created file fails silently, so the count below stays at one.
        QVERIFY(!file.Rewrite("page"));
        QCOMPARE(warnings.size(), size_t{1});
        QCOMPARE(
            QString::fromStdString(warnings.front()),
            QString::fromUtf8(missing) + QStringLiteral("/に一時ファイルを作成できませんでした。"));
    }

    void TemporaryDirectoryFallsBackToTmp() {
        UiTestEnvironment environment;
        // An empty TMPDIR counts as unset, and a value that already ends in a slash gets no second
        // one.
        qputenv("TMPDIR", "");
        QCOMPARE(QString::fromStdString(TemporaryDirectory()), QStringLiteral("/tmp/"));
        qputenv("TMPDIR", "/var/tmp/");
        QCOMPARE(QString::fromStdString(TemporaryDirectory()), QStringLiteral("/var/tmp/"));
    }
};

QTEST_GUILESS_MAIN(TempFileTest)
#include "temp_file_test.moc"
