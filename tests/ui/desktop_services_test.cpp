// The real browser road, with a stand-in for xdg-open on the search path.
#include <QFile>
#include <QTest>

#include "support/ui_test_support.h"
#include "ui/ui_services.h"

using namespace tintora;

namespace {

// Puts directory alone on the search path, and no browser in the environment, for as long as
// it lives.
class SearchPath {
  public:
    explicit SearchPath(const QString& directory)
        : m_path(qgetenv("PATH")), m_browser(qgetenv("BROWSER")) {
        qputenv("PATH", QFile::encodeName(directory));
        qunsetenv("BROWSER");
    }
    ~SearchPath() {
        qputenv("PATH", m_path);
        if (!m_browser.isNull())
            qputenv("BROWSER", m_browser);
    }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

  private:
    QByteArray m_path;
    QByteArray m_browser;
};

}  // namespace

class DesktopServicesTest : public QObject {
    Q_OBJECT

  private slots:
    // xdg-open starts even where no browser is set up, and then fails with status 3; Qt, which
    // only starts it, would not tell.
    void PageNoBrowserOpensIsReported_data() {
        QTest::addColumn<QByteArray>("launcher");  // what the stand-in does; empty: there is none
        QTest::newRow("launcher finds no browser") << QByteArray("exit 3\n");
        QTest::newRow("launcher killed") << QByteArray("kill -9 $$\n");
        QTest::newRow("no launcher at all") << QByteArray();
    }
    void PageNoBrowserOpensIsReported() {
        QFETCH(QByteArray, launcher);
        UiTestEnvironment environment;
        const QString asked = environment.Path("asked");
        if (!launcher.isEmpty()) {
            const QString path =
                environment.WriteFile("xdg-open", "#!/bin/sh\necho \"$1\" > '" +
                                                      QFile::encodeName(asked) + "'\n" + launcher);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        }
        const SearchPath searchPath(environment.Path(""));
        const QUrl page = QUrl::fromLocalFile(environment.Path("page.html"));
        bool failed = false;

        DesktopServices().OpenUrl(page, [&failed] { failed = true; });

        QTRY_VERIFY(failed);
        QCOMPARE(ReadBytes(asked), launcher.isEmpty() ? QByteArray() : page.toEncoded() + "\n");
    }
};

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
