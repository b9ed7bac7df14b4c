// The view's commands: load a source, take a dropped file, convert, show the page, save it,
// copy it with its formatting.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>
#include <memory>
#include <utility>

#include "app/conversion.h"
#include "app/output_choices.h"
#include "app/startup.h"
#include "html/preview_page.h"
#include "lang/keyword_pattern.h"
#include "platform/text_file.h"
#include "ui/qt_text.h"
#include "ui/rich_html.h"
#include "ui/source_text.h"
#include "ui/tintora_doc.h"
#include "ui/tintora_view.h"
#include "ui/ui_services.h"
#include "ui/ui_texts.h"
#include "ui/wait_cursor.h"

namespace tintora {

std::optional<TextInput> CTintoraView::ReadSourceFile(const QString& path) {
    std::optional<TextInput> source = LoadSourceText(QStringToPath(path), g_encoding);
    if (!source)
        m_services.ShowError(CannotOpenMessage(path));
    return source;
}

// A conversion under way was for the text being replaced.
void CTintoraView::ShowSourceText(TextInput source, const QString& path) {
    CancelConversion();
    UpdateData(true);
    TakeSource(std::move(source), path);
    UpdateData(false);
}

// Both members are held in m_codePage, so the HTML text moves to the file's code page with it.
void CTintoraView::TakeSource(TextInput source, const QString& path) {
    if (source.codePage != m_codePage) {
        m_strHtml = Encode(Decode(m_strHtml, m_codePage), source.codePage);
        m_codePage = std::move(source.codePage);
    }
    m_strSource = std::move(source.text);
    SetSourcePath(path);
    SelectLanguageFor(path);
}

void CTintoraView::OnLoadSource() {
    const std::optional<QString> path = m_services.ChooseFileToOpen(this, SourceDirectory());
    if (!path)
        return;
    WaitCursor wait;
    m_progress->setValue(0);
    OnDropSourceFile(*path);
}

// A failed read leaves the source box, and whatever the user typed there, as it was.
void CTintoraView::OnDropSourceFile(const QString& path) {
    WaitCursor wait;
    std::optional<TextInput> source = ReadSourceFile(path);
    if (!source)
        return;
    ShowSourceText(std::move(*source), path);
    if (m_document)
        m_document->AddToRecentFileList(path);
}

void CTintoraView::OnConvert() {
    UpdateData(true);
    ShowConverting(true);
    // Copies of everything: the work may outlive the view.
    // The RTF document of the same conversion, for the formatted copy.
    auto rtf = std::make_shared<std::string>();
    m_conversion.Start(
        [wordsPath = GetWordsFilePath(g_wordsFiles, SelectedLanguage()), source = m_strSource,
         settings =
             ConversionSettings{m_codePage, g_encoding,
                                std::make_shared<const FragmentOptions>(ThemedFragmentOptions())},
         theme = m_theme, rtf, languages = m_languages](const ProgressCallback& progress) mutable {
            settings.theme = theme.get();
            settings.rtf = rtf.get();
            settings.languages = languages.get();
            // The engine sees the text as the batch road reads it from a file, with LF line
            // ends, so both roads give the same fragment; the box's line ends are put back.
            ReplaceAll(source, "\r\n", "\n");
            std::string html = ConvertText(wordsPath, std::move(source), settings, progress);
            ReplaceAll(html, "\n", "\r\n");
            return html;
        },
        [this, rtf](std::string html) {
            m_strRtf = std::move(*rtf);
            OnConverted(std::move(html));
        });
}

// The fragment options with the theme's colours.
FragmentOptions CTintoraView::ThemedFragmentOptions() const {
    FragmentOptions options = m_fragmentOptions;
    if (m_theme)
        TakeThemeColours(*m_theme, options);
    return options;
}

void CTintoraView::OnConverted(std::string html) {
    ShowConverting(false);
    UpdateData(true);
    m_strHtml = std::move(html);
    UpdateData(false);
    for (const std::function<void()>& command : std::exchange(m_afterConversion, {}))
        command();
}

void CTintoraView::CancelConversion() {
    if (!IsConverting())
        return;
    m_conversion.Cancel();
    m_afterConversion.clear();
    ShowConverting(false);
    m_progress->setValue(0);
}

// A command asked for while a conversion runs waits for that conversion's fragment.
void CTintoraView::AfterConverting(std::function<void()> command) {
    if (!IsConverting() && HtmlBoxHasFragment()) {
        command();
        return;
    }
    if (!IsConverting())
        OnConvert();
    m_afterConversion.push_back(std::move(command));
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
    if (!m_tempFile.Rewrite(MakePreviewPage(m_strHtml, m_codePage, PageColoursOf(m_theme.get())))) {
        m_services.ShowError(CannotWriteMessage(pagePath));
    } else {
        m_services.OpenUrl(QUrl::fromLocalFile(pagePath), [view = QPointer(this), pagePath] {
            if (view)
                view->m_services.ShowError(NoBrowserMessage(pagePath));
        });
    }
    UpdateData(false);
}

void CTintoraView::OnSaveHtml() {
    AfterConverting([this] { SaveHtml(); });
}

void CTintoraView::SaveHtml() {
    const QString suggested =
        m_sourcePath.isEmpty() ? QString() : QFileInfo(m_sourcePath).fileName() + ".html";
    const std::optional<QString> path =
        m_services.ChooseFileToSave(this, SourceDirectory(), suggested);
    if (!path)
        return;
    WaitCursor wait;
    UpdateData(true);
    std::string html = m_strHtml;
    ReplaceAll(html, "\r\n", "\n");
    switch (WriteWholeFile(QStringToPath(*path), html)) {
        case WriteStatus::Ok:
            break;
        case WriteStatus::OpenFailed:
            m_services.ShowError(CannotOpenMessage(*path));
            break;
        case WriteStatus::WriteFailed:
            m_services.ShowError(CannotWriteMessage(*path));
            break;
    }
}

void CTintoraView::OnCopyFormatted() {
    AfterConverting([this] { CopyFormatted(); });
}

void CTintoraView::CopyFormatted() {
    UpdateData(true);
    auto mime = std::make_unique<QMimeData>();
    mime->setHtml(PasteableHtml(ToBoxText(m_strHtml, m_codePage)));
    mime->setText(ToBoxText(m_strSource, m_codePage));
    // Word processors and mail programs that read no HTML take the RTF of the same conversion.
    if (!m_strRtf.empty())
        mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(m_strRtf));
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

}  // namespace tintora
