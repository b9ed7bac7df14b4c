// The File menu's list of recently opened files, kept in the user's settings.
#pragma once

#include <QStringList>

namespace tintora {

// Most recent first, at most kMaxEntries paths, stored as "Recent File List/File1".. in the
// settings of organisation "Local AppWizard-Generated Applications", application "Tintora".
class RecentFileList {
  public:
    static constexpr int kMaxEntries = 4;

    // Puts path at the front, removing an older mention of it and the oldest beyond the limit.
    void Add(const QString& path);
    QStringList Paths() const;
};

}  // namespace tintora
