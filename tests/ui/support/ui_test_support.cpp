// Test recorders and surroundings.
#include "support/ui_test_support.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "app/startup.h"
#include "platform/code_page.h"
#include "support/test_translations.h"
#include "ui/tintora_view.h"

namespace tintora {

std::optional<QString> RecordingServices::ChooseFileToOpen(QWidget*, const QString& directory) {
    // Counted and recorded before the queue is looked at, so cancelled dialogs show up as well.
    ++fileDialogCount;
    dialogDirectories.append(directory);
    if (fileChoices.empty())
        return std::nullopt;
    QString choice = fileChoices.front();
    fileChoices.pop_front();
    // Runs before the caller gets the path, so a test can act between the choice and the loading.
    if (afterChoice)
        afterChoice(choice);
    return choice;
}

UiTestEnvironment::UiTestEnvironment() : m_oldTmpDir(qgetenv("TMPDIR")) {
    testing::StartTestTranslations();
    QStandardPaths::setTestModeEnabled(true);
    // Affects only QSettings objects created later, so the environment must exist before the
    // window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    SetAnsiCodePage(kDefaultCodePage);
    g_wordsFiles =
        LoadLanguageRegistry(TINTORA_UI_TEST_WORDS_DIR).value_or(std::vector<WordsFileInfo>());
    g_commandArgs.clear();
}

UiTestEnvironment::~UiTestEnvironment() {
    // A null value means TMPDIR was not set; putting back "" would leave it set but empty.
    if (m_oldTmpDir.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", m_oldTmpDir);
    }
}

QString UiTestEnvironment::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    // A short write counts as a failure too; the path is returned either way.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        QTest::qFail(qPrintable("cannot write " + path), __FILE__, __LINE__);
    }
    return path;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // An unreadable file looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WaitForConversion(const CTintoraView& view) {
    // Keeps the event loop running while it waits; gives false after 60 seconds.
    return QTest::qWaitFor([&view] { return !view.IsConverting(); }, 60'000);
}

}  // namespace tintora
