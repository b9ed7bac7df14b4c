// The desktop's own dialogs, message boxes and browser.
#include "ui/ui_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include "ui/ui_texts.h"

namespace tintora {

std::optional<QString> DesktopServices::ChooseFileToOpen(QWidget* parent,
                                                         const QString& directory) {
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), directory, UiText("All files (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DesktopServices::ChooseFileToSave(QWidget* parent, const QString& directory,
                                                         const QString& suggestedName) {
    const QString start =
        directory.isEmpty() ? suggestedName : QDir(directory).filePath(suggestedName);
    const QString path = QFileDialog::getSaveFileName(parent, QString(), start,
                                                      QStringLiteral("HTML (*.html *.htm)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void DesktopServices::ShowError(const QString& text) {
    QMessageBox::critical(nullptr, QStringLiteral("ErrorMessage"), text);
}

void DesktopServices::ShowWarning(const QString& caption, const QString& text) {
    QMessageBox::warning(nullptr, caption, text);
}

// Qt hands the address to xdg-open, where there is one, and reports only that it started;
// xdg-open then fails on its own where no browser is set up. Asked directly, it is heard.
void DesktopServices::OpenUrl(const QUrl& url, const std::function<void()>& onFailure) {
    const auto fail = [onFailure] {
        if (onFailure)
            onFailure();
    };
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            fail();
        return;
    }
    // Left to run when the window closes, like the browser it may be waiting for.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int exitCode, QProcess::ExitStatus exitStatus) {
                         if (exitStatus != QProcess::NormalExit || exitCode != 0)
                             fail();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, fail](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         fail();
                         process->deleteLater();
                     });
    process->start(launcher, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tintora
