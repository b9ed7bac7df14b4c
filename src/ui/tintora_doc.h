// CTintoraDoc: the one document of the window, which is the source file last opened.
#pragma once

#include <QString>

#include "ui/recent_files.h"

namespace tintora {

class CTintoraView;

// The text itself lives in the view; the document remembers which file it came from and
// keeps the recent-file list. It is never modified, so it never asks to be saved.
class CTintoraDoc {
  public:
    void SetView(CTintoraView* view) { m_view = view; }

    // File New: forgets the file and starts the view afresh.
    void OnNewDocument();
    // File Open and the recent-file list: starts the view afresh with the file in the source
    // box. A file that cannot be read is reported and changes nothing.
    bool OnOpenDocument(const QString& path);

    const QString& GetPathName() const { return m_pathName; }
    void AddToRecentFileList(const QString& path) { m_recentFiles.Add(path); }
    QStringList RecentFiles() const { return m_recentFiles.Paths(); }

  private:
    CTintoraView* m_view = nullptr;
    QString m_pathName;
    RecentFileList m_recentFiles;
};

}  // namespace tintora
