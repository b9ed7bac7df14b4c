// CTintoraView: the form of the main window.
#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "html/temp_file.h"
#include "ui/form_layout.h"
#include "ui/form_template.h"

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tintora {

class CTintoraDoc;
class UiServices;

// The source box, the HTML box, the language list, the three command buttons and the
// progress bar. The commands work on m_strSource and m_strHtml, the view's narrow copies of
// the two boxes (CR LF line ends, process code page), which UpdateData exchanges with the
// boxes before and after each command.
class CTintoraView : public QWidget {
    Q_OBJECT

  public:
    enum FocusBox : int { kNoBox = 0, kSourceBox = 1, kHtmlBox = 2 };

    explicit CTintoraView(UiServices& services, QWidget* parent = nullptr);
    ~CTintoraView() override;

    void SetDocument(CTintoraDoc* document) { m_document = document; }
    CTintoraDoc* GetDocument() const { return m_document; }

    // Rebuilds the language list, returns the window to the form's size and puts the
    // placeholders, or the file named on the command line, into the boxes. Runs at start and
    // after every File New and File Open.
    void OnInitialUpdate();
    // true copies the boxes into m_strSource and m_strHtml, false the other way round.
    void UpdateData(bool saveAndValidate);
    // The text box that last had the keyboard focus.
    FocusBox GetFocusBox() const { return m_focusBox; }

    // The file as the source box would show it; on failure tells the user
    // "<path>を開けません。" and returns nullopt.
    std::optional<std::string> ReadSourceFile(const QString& path);
    // Puts text into the source box; the HTML box keeps what it holds.
    void ShowSourceText(std::string text);

    void OnLoadSource();
    void OnDropSourceFile(const QString& path);
    void OnConvert();
    void OnShowHtml();

    QSize sizeHint() const override { return m_formSize; }

    QPushButton* m_btnShow = nullptr;
    QPushButton* m_btnConvert = nullptr;
    QPushButton* m_btnLoad = nullptr;
    QPlainTextEdit* m_editHtml = nullptr;
    QPlainTextEdit* m_editSource = nullptr;
    std::string m_strSource;
    std::string m_strHtml;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_comboLanguage = nullptr;
    CMyTempFile m_tempFile;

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
    void FillLanguageList();
    void LoadCommandLineFile();
    bool HandleSourceDrop(QEvent* event);
    long SelectedLanguage() const;

    UiServices& m_services;
    CTintoraDoc* m_document = nullptr;
    FocusBox m_focusBox = kNoBox;
    bool m_layoutReady = false;
    QSize m_formSize;
    std::array<QWidget*, kFormControls.size()> m_controls{};
    std::array<QRect, kFormControls.size()> m_anchors{};
};

}  // namespace tintora
