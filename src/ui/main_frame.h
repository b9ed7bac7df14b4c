// CMainFrame: the main window with its menu, shortcuts and edit commands.
#pragma once

#include <QList>
#include <QMainWindow>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace tintora {

class CTintoraDoc;
class CTintoraView;
class UiServices;

// Holds the form view as its only content; no toolbar, no status bar, and a caption that names
// the loaded file, if any. The edit commands act on the text box that last had the keyboard focus,
// so they still reach it after a click on a button or the language list.
class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    CMainFrame(CTintoraDoc& document, UiServices& services);

    CTintoraView* GetActiveView() const { return m_view; }

    void OnFileNew();
    void OnFileOpen();
    void OnFileSaveHtml();
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditCopyFormatted();
    void OnAppExit();
    void OnAppAbout();

  private:
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateThemeMenu(QMenu* menu);
    void CreateHelpMenu();
    QAction* AddCommand(QMenu* menu, const char* text, const QKeySequence& shortcut,
                        void (CMainFrame::*command)());
    void UpdateRecentFileMenu();
    // "<name> - ティントラ！！", or the bare caption while no file is loaded.
    void ShowFileInCaption(const QString& path);
    // Checks the View menu's entries as the view's state is.
    void UpdateViewMenu();
    // The box the edit commands act on; none before either box has had the focus.
    QPlainTextEdit* TargetBox() const;

    CTintoraDoc& m_document;
    UiServices& m_services;
    CTintoraView* m_view = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QAction* m_recentEnd = nullptr;
    QList<QAction*> m_recentActions;
    QAction* m_previewAction = nullptr;
    QAction* m_lineNumbersAction = nullptr;
    QList<QAction*> m_tabWidthActions;  // one for each of kTabWidthChoices, in that order
    QList<QAction*> m_themeActions;     // "none", then one for each theme; data: its name
};

}  // namespace tintora
