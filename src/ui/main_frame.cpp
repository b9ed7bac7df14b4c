// The main window: caption, menu 128 with its shortcuts, and the commands behind it.
#include "ui/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "lang/theme.h"
#include "platform/translation.h"
#include "ui/about_box.h"
#include "ui/fragment_settings.h"
#include "ui/tintora_doc.h"
#include "ui/tintora_view.h"
#include "ui/ui_services.h"
#include "ui/ui_texts.h"

namespace tintora {

// Builds the window around one view and turns menu entries into calls on the document, the view or
// the focused text box. New, Open and the recent files go to the document; saving, formatted
// copying, preview, theme and fragment options go to the view. The view has to exist before
// CreateViewMenu, which connects to it and reads its state. The menus keep no state of their own:
// the recent list and the check marks are brought up to date each time their menu is about to
// open.
CMainFrame::CMainFrame(CTintoraDoc& document, UiServices& services)
    : m_document(document), m_services(services) {
    setWindowTitle(FrameCaption());
    m_view = new CTintoraView(services, this);
    setCentralWidget(m_view);
    m_view->SetDocument(&m_document);
    connect(m_view, &CTintoraView::sourcePathChanged, this, &CMainFrame::ShowFileInCaption);
    m_document.SetView(m_view);
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
    CreateHelpMenu();
}

// The texts carry their shortcut after a tab, which the menu shows in place of its own.
QAction* CMainFrame::AddCommand(QMenu* menu, const char* text, const QKeySequence& shortcut,
                                void (CMainFrame::*command)()) {
    QAction* action = menu->addAction(UiText(text));
    // An empty sequence, as Exit and About pass, leaves the action without a shortcut.
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void CMainFrame::CreateFileMenu() {
    m_fileMenu = menuBar()->addMenu(UiText("&File"));
    AddCommand(m_fileMenu, N_("&New\tCtrl+N"), QKeySequence(Qt::CTRL | Qt::Key_N),
               &CMainFrame::OnFileNew);
    AddCommand(m_fileMenu, N_("&Open...\tCtrl+O"), QKeySequence(Qt::CTRL | Qt::Key_O),
               &CMainFrame::OnFileOpen);
    AddCommand(m_fileMenu, N_("Save HTML...\tCtrl+S"), QKeySequence(Qt::CTRL | Qt::Key_S),
               &CMainFrame::OnFileSaveHtml);
    m_fileMenu->addSeparator();
    m_recentPlaceholder = m_fileMenu->addAction(UiText("Recent Files"));
    m_recentPlaceholder->setEnabled(false);
    // Kept as the insertion point: each recent file goes in directly before this separator, so the
    // files appear in list order and stay above Exit.
    m_recentEnd = m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, N_("E&xit"), QKeySequence(), &CMainFrame::OnAppExit);
    // Rebuilding on opening means that nothing has to tell the menu when the document's list
    // changes.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
}

void CMainFrame::CreateEditMenu() {
    QMenu* menu = menuBar()->addMenu(UiText("&Edit"));
    AddCommand(menu, N_("&Undo\tCtrl+Z"), QKeySequence(Qt::CTRL | Qt::Key_Z),
               &CMainFrame::OnEditUndo);
    menu->addSeparator();
    AddCommand(menu, N_("Cu&t\tCtrl+X"), QKeySequence(Qt::CTRL | Qt::Key_X),
               &CMainFrame::OnEditCut);
    AddCommand(menu, N_("&Copy\tCtrl+C"), QKeySequence(Qt::CTRL | Qt::Key_C),
               &CMainFrame::OnEditCopy);
    AddCommand(menu, N_("&Paste\tCtrl+V"), QKeySequence(Qt::CTRL | Qt::Key_V),
               &CMainFrame::OnEditPaste);
    AddCommand(menu, N_("Select &All\tCtrl+A"), QKeySequence(Qt::CTRL | Qt::Key_A),
               &CMainFrame::OnEditSelectAll);
    menu->addSeparator();
    AddCommand(menu, N_("Copy &Formatted\tCtrl+Shift+C"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &CMainFrame::OnEditCopyFormatted);
}

// The preview switch and the options of the fragment, which the next conversion uses.
void CMainFrame::CreateViewMenu() {
    QMenu* menu = menuBar()->addMenu(UiText("&View"));
    m_previewAction = menu->addAction(UiText("&Preview"));
    m_previewAction->setCheckable(true);
    // Unlike the other entries this one uses toggled, which setChecked also emits when the state
    // changes; UpdateViewMenu passes the view's own state, so the view is only told what it
    // already has.
    connect(m_previewAction, &QAction::toggled, m_view, &CTintoraView::SetPreviewShown);
    menu->addSeparator();
    m_lineNumbersAction = menu->addAction(UiText("&Line Numbers"));
    m_lineNumbersAction->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked, so UpdateViewMenu can set
    // the mark without writing options back to the view.
    connect(m_lineNumbersAction, &QAction::triggered, this, [this](bool checked) {
        // Works on a copy of the present options and changes one field, so that the tab width
        // survives.
        FragmentOptions options = m_view->GetFragmentOptions();
        options.lineNumbers = checked;
        m_view->SetFragmentOptions(options);
    });
    QMenu* tabMenu = menu->addMenu(UiText("&Tab Width"));
    // An action group is exclusive by default, so choosing one width unchecks the one before.
    auto* group = new QActionGroup(tabMenu);
    for (const int width : kTabWidthChoices) {
        QAction* action = tabMenu->addAction(width == 0 ? UiText("&Keep Tabs")
                                                        : QStringLiteral("&%1").arg(width));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, width] {
            FragmentOptions options = m_view->GetFragmentOptions();
            options.tabWidth = width;
            m_view->SetFragmentOptions(options);
        });
        // The order of appending matters: UpdateViewMenu pairs these actions with kTabWidthChoices
        // by index.
        m_tabWidthActions.append(action);
    }
    CreateThemeMenu(menu->addMenu(UiText("The&me")));
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateViewMenu);
    // Sets the marks once for the start; it needs the line-number, tab-width and theme actions
    // created above.
    UpdateViewMenu();
}

// "None" (the words files' own colours), then every theme there is, each with its kind.
void CMainFrame::CreateThemeMenu(QMenu* menu) {
    auto* group = new QActionGroup(menu);
    const auto add = [&](const QString& text, const QString& name) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setData(name);
        group->addAction(action);
        // The name is captured by value because the signal arrives long after add and its
        // arguments are gone.
        connect(action, &QAction::triggered, this, [this, name] { m_view->SetTheme(name); });
        m_themeActions.append(action);
    };
    // The empty name is what UpdateViewMenu compares with ThemeName() to check this entry when no
    // theme is chosen.
    add(UiText("&None"), QString());
    menu->addSeparator();
    // The folders are listed once, while the window is built; a theme file added later does not
    // appear in this menu.
    for (const ThemeFile& theme : ListThemes(WindowThemeDirectories()))
        add(QString::fromStdString(theme.name), QString::fromStdString(theme.name));
}

void CMainFrame::CreateHelpMenu() {
    QMenu* menu = menuBar()->addMenu(UiText("&Help"));
    AddCommand(menu, N_("&About Tintora..."), QKeySequence(), &CMainFrame::OnAppAbout);
}

// The list stands between the two separators; the grayed placeholder shows while it is empty.
void CMainFrame::UpdateRecentFileMenu() {
    // Deleting a QAction also takes it out of the menu. The list must be cleared afterwards, or
    // the next opening would delete the same pointers again.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    const QStringList paths = m_document.RecentFiles();
    m_recentPlaceholder->setVisible(paths.isEmpty());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        // The first path gets "&1 " before it, which makes 1 its access key. The path is filled in
        // last, so a "%1" inside it is not taken for a placeholder.
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), m_fileMenu);
        connect(action, &QAction::triggered, this,
                [this, path] { m_document.OnOpenDocument(path); });
        m_fileMenu->insertAction(m_recentEnd, action);
        m_recentActions.append(action);
    }
}

void CMainFrame::ShowFileInCaption(const QString& path) {
    const QString caption = FrameCaption();
    // For "/tmp/a.cpp" the title becomes "a.cpp - " followed by the bare caption.
    setWindowTitle(path.isEmpty() ? caption : QFileInfo(path).fileName() + " - " + caption);
}

void CMainFrame::UpdateViewMenu() {
    m_previewAction->setChecked(m_view->IsPreviewShown());
    const FragmentOptions& options = m_view->GetFragmentOptions();
    m_lineNumbersAction->setChecked(options.lineNumbers);
    // The name is compared for every entry; a theme name that matches none of them leaves the
    // whole list unchecked.
    for (QAction* action : m_themeActions)
        action->setChecked(action->data().toString() == m_view->ThemeName());
    for (size_t i = 0; i < kTabWidthChoices.size(); ++i) {
        m_tabWidthActions[static_cast<qsizetype>(i)]->setChecked(kTabWidthChoices[i] ==
                                                                 options.tabWidth);
    }
}

void CMainFrame::OnFileNew() {
    m_document.OnNewDocument();
}

void CMainFrame::OnFileOpen() {
    // An empty optional leaves the current document as it is.
    if (const std::optional<QString> path =
            m_services.ChooseFileToOpen(this, m_view->SourceDirectory()))
        m_document.OnOpenDocument(*path);
}

void CMainFrame::OnFileSaveHtml() {
    m_view->OnSaveHtml();
}

QPlainTextEdit* CMainFrame::TargetBox() const {
    // With kNoBox the result is null, and the edit commands that call this then do nothing.
    switch (m_view->GetFocusBox()) {
        case CTintoraView::kSourceBox:
            return m_view->m_editSource;
        case CTintoraView::kHtmlBox:
            return m_view->m_editHtml;
        case CTintoraView::kNoBox:
            break;
    }
    return nullptr;
}

void CMainFrame::OnEditUndo() {
    if (QPlainTextEdit* box = TargetBox())
        box->undo();
}

void CMainFrame::OnEditCut() {
    if (QPlainTextEdit* box = TargetBox())
        box->cut();
}

void CMainFrame::OnEditCopy() {
    if (QPlainTextEdit* box = TargetBox())
        box->copy();
}

void CMainFrame::OnEditPaste() {
    if (QPlainTextEdit* box = TargetBox())
        box->paste();
}

// The whole text of the box, however long it has grown since the last exchange.
void CMainFrame::OnEditSelectAll() {
    if (QPlainTextEdit* box = TargetBox()) {
        // The focus may have moved to a button; bringing it back lets the next keystroke act on
        // the selected text.
        box->setFocus();
        box->selectAll();
    }
}

void CMainFrame::OnEditCopyFormatted() {
    m_view->OnCopyFormatted();
}

void CMainFrame::OnAppExit() {
    // Takes the same path as the window's own close button, through the close event.
    close();
}

void CMainFrame::OnAppAbout() {
    // The box lives on the stack: exec() blocks until it is closed, and it is destroyed on return,
    // before its parent.
    CAboutBox box(m_services, this);
    box.exec();
}

}  // namespace tintora
