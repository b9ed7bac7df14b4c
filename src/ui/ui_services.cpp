// The desktop's own dialogs, message boxes and browser.
#include "ui/ui_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace tintora {

std::optional<QString> DesktopServices::ChooseFileToOpen(QWidget* parent,
                                                         const QString& directory) {
    const QString path = QFileDialog::getOpenFileName(parent, QString(), directory,
                                                      QStringLiteral("すべてのファイル (*)"));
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

bool DesktopServices::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace tintora
