// What the window asks of the desktop: a file to open, message boxes and the browser.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace tintora {

// The window reaches the desktop only through this interface, so tests can put recorders in
// place of real dialogs and of the browser.
class UiServices {
  public:
    virtual ~UiServices() = default;

    // Asks the user for one existing file (all files shown), starting in directory (empty: the
    // current one); nullopt when cancelled.
    virtual std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& directory) = 0;
    // Asks the user where to save a file, offering suggestedName in directory; nullopt when
    // cancelled.
    virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& directory,
                                                    const QString& suggestedName) = 0;
    // A modal error box with caption "ErrorMessage".
    virtual void ShowError(const QString& text) = 0;
    // A modal warning box with the given caption.
    virtual void ShowWarning(const QString& caption, const QString& text) = 0;
    // Hands a file or web address to the user's browser without waiting for it; runs
    // onFailure, if given, when no browser opens it, which may be known only later.
    virtual void OpenUrl(const QUrl& url, const std::function<void()>& onFailure) = 0;
};

// The real dialogs, boxes and browser.
class DesktopServices final : public UiServices {
  public:
    std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& directory) override;
    std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& directory,
                                            const QString& suggestedName) override;
    void ShowError(const QString& text) override;
    void ShowWarning(const QString& caption, const QString& text) override;
    void OpenUrl(const QUrl& url, const std::function<void()>& onFailure) override;
};

}  // namespace tintora
