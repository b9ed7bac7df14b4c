// Creates the application object and the window, then runs the event loop.
#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/main_frame.h"
#include "ui/tintora_doc.h"
#include "ui/ui_services.h"

namespace tintora {

void ShowStartupError(int& argc, char** argv, const std::string& text) {
    QApplication application(argc, argv);
    DesktopServices().ShowError(QString::fromStdString(text));
}

int RunWindow(int& argc, char** argv) {
    QApplication application(argc, argv);
    // Qt's own dialogs and buttons speak the user's language too, where Qt has it.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tintora"));
    DesktopServices services;
    CTintoraDoc document;
    CMainFrame frame(document, services);
    document.OnNewDocument();
    frame.show();
    return QApplication::exec();
}

}  // namespace tintora
