// The desktop's own dialogs, message boxes and browser.
#include "ui/ui_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace tintora {

std::optional<QString> DesktopServices::ChooseFileToOpen(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                      QStringLiteral("すべてのファイル (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DesktopServices::ChooseFileToSave(QWidget* parent,
                                                         const QString& suggestedName) {
    const QString path = QFileDialog::getSaveFileName(parent, QString(), suggestedName,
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
