// The form view: its controls, data exchange, layout, focus tracking and file drops.
#include "ui/tintora_view.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <algorithm>

#include "app/startup.h"
#include "engine/compiled_language.h"
#include "platform/translation.h"
#include "ui/fragment_settings.h"
#include "ui/progress_display.h"
#include "ui/qt_text.h"
#include "ui/rich_html.h"
#include "ui/source_text.h"
#include "ui/tintora_doc.h"
#include "ui/ui_services.h"
#include "ui/ui_texts.h"

namespace tintora {
namespace {

constexpr const char* kSourcePlaceholder = N_("(The source is shown here)");
constexpr const char* kHtmlPlaceholder = N_("(The converted HTML is shown here)");

// The reminder of a missing language key, naming the key of every language there is.
QString LanguageKeyMessage() {
    QStringList keys;
    for (const WordsFileInfo& language : g_wordsFiles)
        keys << "\"" + ToQString(language.command) + "\"";
    return QString::fromStdString(TrFormat("Give the language key (%1%) as the third argument.",
                                           {keys.join(',').toStdString()}));
}
constexpr const char* kTempFileCaption = N_("Temporary file error");
constexpr char kTempFilePrefix[] = "tinpag";
constexpr char kTempFileExtension[] = "html";
constexpr const char* kLoadCaption = N_("1. Load source");
constexpr const char* kConvertCaption = N_("2. Source → HTML");
constexpr const char* kCancelCaption = N_("Cancel (Esc)");
constexpr const char* kShowCaption = N_("3. Show HTML");

QPushButton* CreateButton(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(UiText(caption), parent);
    button->setDefault(true);
    return button;
}

std::optional<QString> FirstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return std::nullopt;
    return url.toLocalFile();
}

}  // namespace

CTintoraView::CTintoraView(UiServices& services, QWidget* parent)
    : QWidget(parent),
      m_tempFile([&services](const std::string& message) {
          services.ShowWarning(UiText(kTempFileCaption), QString::fromUtf8(message));
      }),
      m_services(services),
      m_languages(std::make_shared<LanguageCache>()) {
    m_fragmentOptions = LoadFragmentOptions();
    setFont(FormFont());
    m_formSize = DialogUnitsToPixels(kFormDialogSize, MeasureDialogBaseUnits(font()));
    CreateControls();
    ConnectCommands();
    RecordAnchors();
    m_tempFile.Create(kTempFilePrefix, kTempFileExtension);
    SetTheme(LoadThemeName());
}

void CTintoraView::CreateControls() {
    // Created in template order, which makes it the tab order.
    for (size_t i = 0; i < kFormControls.size(); ++i)
        m_controls[i] = CreateControl(kFormControls[i].id);
    m_editSource->installEventFilter(this);
    m_editHtml->installEventFilter(this);
    m_editSource->viewport()->installEventFilter(this);
    CreatePreview();
}

// Not one of the form's controls: it takes the HTML box's place while the preview is shown. It
// never takes the focus, so the edit commands keep acting on the boxes' text.
void CTintoraView::CreatePreview() {
    m_viewHtml = new QTextBrowser(this);
    m_viewHtml->setFocusPolicy(Qt::NoFocus);
    m_viewHtml->setLineWrapMode(QTextEdit::NoWrap);
    m_viewHtml->setOpenLinks(false);
    // A tab in <pre> reaches the next multiple of eight columns, as in a browser.
    QFont preFont = m_viewHtml->font();
    preFont.setFamilies({QStringLiteral("monospace")});
    m_viewHtml->setTabStopDistance(8 * QFontMetricsF(preFont).horizontalAdvance(u' '));
    m_viewHtml->hide();
    connect(m_viewHtml, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { m_services.OpenUrl(url, {}); });
    connect(m_editHtml, &QPlainTextEdit::textChanged, this, [this] {
        if (m_previewShown)
            RenderPreview();
    });
}

void CTintoraView::SetPreviewShown(bool shown) {
    if (shown == m_previewShown)
        return;
    m_previewShown = shown;
    if (shown)
        RenderPreview();
    m_viewHtml->setVisible(shown);
    m_editHtml->setVisible(!shown);
}

void CTintoraView::RenderPreview() {
    m_viewHtml->setHtml(NestedHtml(m_editHtml->Text()));
}

void CTintoraView::SetFragmentOptions(const FragmentOptions& options) {
    m_fragmentOptions = options;
    SaveFragmentOptions(options);
}

void CTintoraView::SetTheme(const QString& name) {
    m_theme.reset();
    m_themeName.clear();
    if (!name.isEmpty()) {
        ThemeResult loaded = LoadTheme(name.toStdString(), WindowThemeDirectories());
        if (loaded.theme) {
            m_theme = std::make_shared<const Theme>(std::move(*loaded.theme));
            m_themeName = name;
        } else {
            m_services.ShowError(QString::fromStdString(loaded.error.Message()));
        }
    }
    SaveThemeName(m_themeName);
    if (HtmlBoxHasFragment())
        OnConvert();
}

// False while the box is blank or still shows its placeholder: nothing converted yet, or
// the user cleared it.
bool CTintoraView::HtmlBoxHasFragment() const {
    const QString text = m_editHtml->Text();
    return !text.trimmed().isEmpty() && text != UiText(kHtmlPlaceholder);
}

QWidget* CTintoraView::CreateControl(FormControlId id) {
    switch (id) {
        case kSourceBoxId:
            return m_editSource = new TextBox(this);
        case kHtmlBoxId:
            return m_editHtml = new TextBox(this);
        case kLoadButtonId:
            return m_btnLoad = CreateButton(kLoadCaption, this);
        case kConvertButtonId:
            return m_btnConvert = CreateButton(kConvertCaption, this);
        case kShowButtonId:
            return m_btnShow = CreateButton(kShowCaption, this);
        case kLanguageListId:
            m_comboLanguage = new QComboBox(this);
            m_comboLanguage->setEditable(true);
            m_comboLanguage->setInsertPolicy(QComboBox::NoInsert);
            return m_comboLanguage;
        case kProgressBarId:
            m_progress = new QProgressBar(this);
            m_progress->setTextVisible(false);
            return m_progress;
    }
    return nullptr;
}

void CTintoraView::ConnectCommands() {
    connect(m_btnLoad, &QPushButton::clicked, this, &CTintoraView::OnLoadSource);
    connect(m_btnConvert, &QPushButton::clicked, this, [this] {
        if (IsConverting()) {
            CancelConversion();
        } else {
            OnConvert();
        }
    });
    connect(m_btnShow, &QPushButton::clicked, this, &CTintoraView::OnShowHtml);
    m_cancelShortcut =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &CTintoraView::CancelConversion,
                      Qt::WidgetWithChildrenShortcut);
    m_cancelShortcut->setEnabled(false);
    connect(&m_conversion, &BackgroundConversion::progressed, this,
            [this](int32_t position, int32_t total) {
                UpdateProgressBar(*m_progress, position, total);
            });
}

// While a conversion runs, the convert button cancels it.
void CTintoraView::ShowConverting(bool converting) {
    m_btnConvert->setText(UiText(converting ? kCancelCaption : kConvertCaption));
    m_cancelShortcut->setEnabled(converting);
    if (converting) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void CTintoraView::RecordAnchors() {
    const DialogBaseUnits base = MeasureDialogBaseUnits(font());
    for (size_t i = 0; i < kFormControls.size(); ++i) {
        m_anchors[i] = DialogUnitsToPixels(kFormControls[i].dialogUnits, base);
        // The template's height of the language list includes its drop-down part, which Qt
        // shows as a separate popup; the box itself keeps its closed height.
        if (kFormControls[i].id == kLanguageListId) {
            m_anchors[i].setHeight(m_comboLanguage->sizeHint().height());
        }
    }
}

// The controls shrink with the window down to the size at which one of them could no longer
// be drawn whole (the language list is the first: its height shrinks too).
void CTintoraView::KeepControlsWhole() {
    std::array<QSize, kFormControls.size()> minimums;
    std::ranges::transform(m_controls, minimums.begin(),
                           [](const QWidget* control) { return control->minimumSizeHint(); });
    setMinimumSize(SmallestViewSize(m_anchors, minimums, m_formSize));
}

void CTintoraView::LayOutControls() {
    for (size_t i = 0; i < kFormControls.size(); ++i) {
        m_controls[i]->setGeometry(ScaleAnchor(m_anchors[i], m_formSize, size()));
    }
    m_viewHtml->setGeometry(m_editHtml->geometry());
}

void CTintoraView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_layoutReady)
        LayOutControls();
}

void CTintoraView::OnInitialUpdate() {
    if (QWidget* frame = window(); frame != this) {
        frame->resize(frame->sizeHint());
    } else {
        resize(m_formSize);
    }
    CancelConversion();
    FillLanguageList();
    KeepControlsWhole();
    m_codePage = AnsiCodePage();
    SetSourcePath(QString());
    m_strSource = ToCodePage(Tr(kSourcePlaceholder));
    m_strHtml = ToCodePage(Tr(kHtmlPlaceholder));
    LoadCommandLineFile();
    UpdateData(false);
    m_layoutReady = true;
    LayOutControls();
    m_progress->setValue(0);
}

QString CTintoraView::SourceDirectory() const {
    return m_sourcePath.isEmpty() ? QString() : QFileInfo(m_sourcePath).absolutePath();
}

void CTintoraView::SetSourcePath(const QString& path) {
    if (path == m_sourcePath)
        return;
    m_sourcePath = path;
    emit sourcePathChanged(path);
}

void CTintoraView::FillLanguageList() {
    m_comboLanguage->clear();
    for (const WordsFileInfo& language : g_wordsFiles)
        m_comboLanguage->addItem(ToQString(language.name));
    m_comboLanguage->setCurrentIndex(0);
}

// One or two arguments: the first names a source to show. Two mean the user forgot the key.
void CTintoraView::LoadCommandLineFile() {
    if (g_commandArgs.empty() || g_commandArgs.size() > 2)
        return;
    const std::string& path = g_commandArgs.front();
    if (std::optional<TextInput> source = LoadCommandLineSourceText(path, g_encoding)) {
        TakeSource(std::move(*source), PathToQString(path));
        if (m_document)
            m_document->AddToRecentFileList(m_sourcePath);
    } else {
        m_services.ShowError(CannotOpenMessage(PathToQString(path)));
    }
    if (g_commandArgs.size() == 2)
        m_services.ShowError(LanguageKeyMessage());
}

void CTintoraView::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_editSource->TakeText(m_strSource, m_codePage);
        m_editHtml->TakeText(m_strHtml, m_codePage);
    } else {
        m_editSource->ShowText(m_strSource, m_codePage, m_shownLimits);
        m_editHtml->ShowText(m_strHtml, m_codePage, m_shownLimits);
    }
}

bool CTintoraView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_editSource)
            m_focusBox = kSourceBox;
        if (watched == m_editHtml)
            m_focusBox = kHtmlBox;
    }
    if (watched == m_editSource->viewport() && HandleSourceDrop(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Files dropped on the source box are loaded instead of being pasted as their addresses.
bool CTintoraView::HandleSourceDrop(QEvent* event) {
    const bool entering = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!entering && event->type() != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> path = FirstDroppedFile(drop->mimeData());
    if (!path)
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        OnDropSourceFile(*path);
    return true;
}

// By the file's name or its "#!" line; a file of no known language leaves the list alone.
void CTintoraView::SelectLanguageFor(const QString& path) {
    const std::string_view text = m_strSource;
    const std::optional<size_t> language = FindLanguageForFile(
        g_wordsFiles, QStringToPath(QFileInfo(path).fileName()), text.substr(0, text.find('\r')));
    if (language)
        m_comboLanguage->setCurrentIndex(static_cast<int>(*language));
}

long CTintoraView::SelectedLanguage() const {
    // The list is editable: what it shows decides, and a name it does not hold selects nothing.
    return m_comboLanguage->findText(m_comboLanguage->currentText(), Qt::MatchExactly);
}

}  // namespace tintora
