// The view's commands: load a source, take a dropped file, convert, show the page.
#include <QProgressBar>
#include <QUrl>

#include "app/conversion.h"
#include "app/startup.h"
#include "html/preview_page.h"
#include "lang/keyword_pattern.h"
#include "ui/progress_display.h"
#include "ui/qt_text.h"
#include "ui/source_text.h"
#include "ui/tintora_doc.h"
#include "ui/tintora_view.h"
#include "ui/ui_services.h"
#include "ui/ui_texts.h"
#include "ui/wait_cursor.h"

namespace tintora {

std::optional<std::string> CTintoraView::ReadSourceFile(const QString& path) {
    std::optional<std::string> text = LoadSourceText(QStringToPath(path));
    if (!text)
        m_services.ShowError(CannotOpenMessage(path));
    return text;
}

void CTintoraView::ShowSourceText(std::string text) {
    UpdateData(true);
    m_strSource = std::move(text);
    UpdateData(false);
}

void CTintoraView::OnLoadSource() {
    const std::optional<QString> path = m_services.ChooseFileToOpen(this);
    if (!path)
        return;
    WaitCursor wait;
    m_progress->setValue(0);
    OnDropSourceFile(*path);
}

// A failed read leaves the source box, and whatever the user typed there, as it was.
void CTintoraView::OnDropSourceFile(const QString& path) {
    WaitCursor wait;
    std::optional<std::string> text = ReadSourceFile(path);
    if (!text)
        return;
    ShowSourceText(std::move(*text));
    if (m_document)
        m_document->AddToRecentFileList(path);
}

void CTintoraView::OnConvert() {
    WaitCursor wait;
    UpdateData(true);
    // The engine sees the text as the batch road reads it from a file, with LF line ends, so
    // both roads give the same fragment; the box's line ends are put back afterwards.
    std::string source = m_strSource;
    ReplaceAll(source, "\r\n", "\n");
    g_progressView = this;
    m_strHtml =
        ConvertText(GetWordsFilePath(g_wordsFiles, SelectedLanguage()), source, UpdateProgressBar);
    ReplaceAll(m_strHtml, "\n", "\r\n");
    UpdateData(false);
}

// The page goes into the view's own temporary file, which the browser then opens. Without
// that file, or when it cannot be written, the browser is not sent to a missing page; when no
// browser starts, the user is told where the page is.
void CTintoraView::OnShowHtml() {
    WaitCursor wait;
    UpdateData(true);
    if (!m_tempFile.IsCreated())
        return;
    const QString pagePath = PathToQString(m_tempFile.GetPath());
    if (!m_tempFile.Rewrite(MakePreviewPage(m_strHtml))) {
        m_services.ShowError(pagePath + QStringLiteral("に書き込めません。"));
    } else if (!m_services.OpenUrl(QUrl::fromLocalFile(pagePath))) {
        m_services.ShowError(NoBrowserMessage(pagePath));
    }
    UpdateData(false);
}

}  // namespace tintora
