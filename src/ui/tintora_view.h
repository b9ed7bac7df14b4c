// CTintoraView: the form of the main window.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html/fragment_writer.h"
#include "html/temp_file.h"
#include "lang/theme.h"
#include "platform/code_page_detection.h"
#include "ui/background_conversion.h"
#include "ui/form_layout.h"
#include "ui/form_template.h"
#include "ui/text_box.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTextBrowser;

namespace tintora {

class CTintoraDoc;
class LanguageCache;
class UiServices;

// The source box, the HTML box, the language list, the three command buttons and the
// progress bar. The commands work on m_strSource and m_strHtml, the view's narrow copies of
// the two boxes (CR LF line ends, in m_codePage: the code page of the last loaded file, else the
// process code page), which UpdateData exchanges with the boxes before and after each command.
// A text too large for its box stays whole in its member while the box shows its beginning.
class CTintoraView : public QWidget {
    Q_OBJECT

  public:
    enum FocusBox : int { kNoBox = 0, kSourceBox = 1, kHtmlBox = 2 };

    explicit CTintoraView(UiServices& services, QWidget* parent = nullptr);

    void SetDocument(CTintoraDoc* document) { m_document = document; }
    CTintoraDoc* GetDocument() const { return m_document; }

    // Rebuilds the language list, returns the window to the form's size and puts the
    // placeholders, or the file named on the command line, into the boxes. Runs at start and
    // after every File New and File Open.
    void OnInitialUpdate();
    // true copies the boxes into m_strSource and m_strHtml, false the other way round.
    void UpdateData(bool saveAndValidate);
    // How much of a text the boxes show whole, from the next exchange on.
    void SetShownTextLimits(const ShownTextLimits& limits) { m_shownLimits = limits; }
    // The text box that last had the keyboard focus.
    FocusBox GetFocusBox() const { return m_focusBox; }

    // The file as the source box would show it, in its code page; on failure tells the user
    // "<path>を開けません。" and returns nullopt.
    std::optional<TextInput> ReadSourceFile(const QString& path);
    // Puts a file's text into the source box, takes on its code page and selects the language
    // found for the file, if any; the HTML box keeps what it holds.
    void ShowSourceText(TextInput source, const QString& path);
    // Where the last loaded file lies, for the file dialogs to start in; empty when none is.
    QString SourceDirectory() const;

    void OnLoadSource();
    void OnDropSourceFile(const QString& path);
    // Converts the source box beside the window: the HTML box receives the fragment when it is
    // ready, the progress bar moves meanwhile, and the convert button (or Esc) cancels.
    void OnConvert();
    bool IsConverting() const { return m_conversion.IsRunning(); }
    // Drops the conversion under way, and the commands that waited for it.
    void CancelConversion();
    void OnShowHtml();
    // Writes the HTML box, with LF line ends, to a file the user chooses, whole or not at all.
    // While the HTML box holds nothing converted yet, the source is converted first.
    void OnSaveHtml();
    // Puts the HTML box's fragment on the clipboard as rich text (text/html, made pasteable by
    // PasteableHtml) together with the source box's text (text/plain).
    // While the HTML box holds nothing converted yet, the source is converted first.
    void OnCopyFormatted();

    // Shows the HTML box's fragment rendered, read-only, in the box's place, or its text again.
    // The rendered view follows the text, which stays what the edit commands, the preview page
    // and saving use. Off at start.
    void SetPreviewShown(bool shown);
    bool IsPreviewShown() const { return m_previewShown; }
    // The options the next conversion writes the fragment with; read from the user's settings
    // at start, and remembered there when set.
    const FragmentOptions& GetFragmentOptions() const { return m_fragmentOptions; }
    void SetFragmentOptions(const FragmentOptions& options);
    // The theme conversions use, by name; empty for the words files' own colours. A theme
    // that cannot be read is reported and none is used. A fragment already converted is
    // converted again, so the HTML box, its rendered view and the copies follow at once.
    const QString& ThemeName() const { return m_themeName; }
    void SetTheme(const QString& name);

    QSize sizeHint() const override { return m_formSize; }

    QPushButton* m_btnShow = nullptr;
    QPushButton* m_btnConvert = nullptr;
    QPushButton* m_btnLoad = nullptr;
    TextBox* m_editHtml = nullptr;
    TextBox* m_editSource = nullptr;
    std::string m_strSource;
    std::string m_strRtf;  // the last conversion as an RTF document, for the formatted copy
    std::string m_strHtml;
    std::string m_codePage;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_comboLanguage = nullptr;
    QTextBrowser* m_viewHtml = nullptr;  // the rendered fragment, in the HTML box's place
    CMyTempFile m_tempFile;

  signals:
    // The file the source box was last loaded from; empty when none is.
    void sourcePathChanged(const QString& path);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Focus tracking on both boxes and file drops on the source box.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    QWidget* CreateControl(FormControlId id);
    void ConnectCommands();
    void RecordAnchors();
    void LayOutControls();
    void KeepControlsWhole();
    void FillLanguageList();
    void LoadCommandLineFile();
    void SetSourcePath(const QString& path);
    // A loaded file's text, code page and language into the members and the language list.
    void TakeSource(TextInput source, const QString& path);
    bool HandleSourceDrop(QEvent* event);
    long SelectedLanguage() const;
    void SelectLanguageFor(const QString& path);
    void CreatePreview();
    void RenderPreview();
    bool HtmlBoxHasFragment() const;
    FragmentOptions ThemedFragmentOptions() const;
    // Runs command once the HTML box holds a fragment: at once, or after converting.
    void AfterConverting(std::function<void()> command);
    void OnConverted(std::string html);
    void ShowConverting(bool converting);
    void SaveHtml();
    void CopyFormatted();

    UiServices& m_services;
    CTintoraDoc* m_document = nullptr;
    QString m_sourcePath;  // the last loaded file, for the caption and the save dialog
    FocusBox m_focusBox = kNoBox;
    bool m_layoutReady = false;
    bool m_previewShown = false;
    FragmentOptions m_fragmentOptions;
    QString m_themeName;
    std::shared_ptr<const Theme> m_theme;  // shared with the conversion that uses it
    // Converting again reads and compiles a words file only when it changed.
    std::shared_ptr<LanguageCache> m_languages;
    ShownTextLimits m_shownLimits;
    BackgroundConversion m_conversion;
    std::vector<std::function<void()>> m_afterConversion;
    QShortcut* m_cancelShortcut = nullptr;
    QSize m_formSize;
    std::array<QWidget*, kFormControls.size()> m_controls{};
    std::array<QRect, kFormControls.size()> m_anchors{};
};

}  // namespace tintora
