// Recorders in place of the desktop, and private surroundings for each window test.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>

#include "ui/ui_services.h"

namespace tintora {
class CTintoraView;
}

namespace tintora {

// Answers file dialogs from a queue and writes down every box and browser request.
class RecordingServices final : public UiServices {
  public:
    // The answers of the next file dialogs in order; when none is left the dialog is cancelled.
    std::deque<QString> fileChoices;
    // Runs with each chosen path before the dialog returns it, as if the file changed meanwhile.
    std::function<void(const QString&)> afterChoice;
    int fileDialogCount = 0;
    QStringList dialogDirectories;  // where each file dialog started
    QStringList errors;
    QList<QPair<QString, QString>> warnings;  // caption, text
    QList<QUrl> openedUrls;
    bool browserStarts = true;  // false: OpenUrl fails at once

    std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& directory) override;
    // Save dialogs answer from the same queue; the name offered is written down.
    std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& directory,
                                            const QString& suggestedName) override {
        suggestedNames.append(suggestedName);
        return ChooseFileToOpen(parent, directory);
    }
    QStringList suggestedNames;
    void ShowError(const QString& text) override { errors.append(text); }
    void ShowWarning(const QString& caption, const QString& text) override {
        warnings.append({caption, text});
    }
    void OpenUrl(const QUrl& url, const std::function<void()>& onFailure) override {
        openedUrls.append(url);
        if (!browserStarts && onFailure)
            onFailure();
    }
};

// A fresh temporary directory that serves as TMPDIR and as the settings' home, the CP932 code
// page, the two test languages (C++ first, then Plain) and no command-line arguments.
class UiTestEnvironment {
  public:
    UiTestEnvironment();
    ~UiTestEnvironment();

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes as they are into a file of the directory and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

  private:
    QTemporaryDir m_dir;
    QByteArray m_oldTmpDir;
};

// The bytes of a whole file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Processes events until the view's conversion, if one runs, has ended and the commands that
// waited for it have run; false when it has not ended within a minute.
[[nodiscard]] bool WaitForConversion(const CTintoraView& view);

}  // namespace tintora
