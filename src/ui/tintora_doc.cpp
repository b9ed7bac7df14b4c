// New and open for the one document.
#include "ui/tintora_doc.h"

#include "ui/tintora_view.h"
#include "ui/wait_cursor.h"

namespace tintora {

void CTintoraDoc::OnNewDocument() {
    m_pathName.clear();
    m_view->OnInitialUpdate();
}

// The view is started afresh first and the file shown after, so that the opened text stays
// in the source box instead of being replaced by the placeholder, and heads the recent files
// before a file the start loads again from the command line.
bool CTintoraDoc::OnOpenDocument(const QString& path) {
    WaitCursor wait;
    std::optional<TextInput> source = m_view->ReadSourceFile(path);
    if (!source)
        return false;
    m_pathName = path;
    m_view->OnInitialUpdate();
    m_view->ShowSourceText(std::move(*source), path);
    AddToRecentFileList(path);
    return true;
}

}  // namespace tintora
