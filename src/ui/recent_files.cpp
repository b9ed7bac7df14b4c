// The recent-file list in QSettings.
#include "ui/recent_files.h"

#include <QSettings>

#include "ui/app_settings.h"

namespace tintora {
namespace {

// Keeps the list as numbered string values in one settings group. Both methods open the settings
// anew, so the stored values are the only state, and adding a path reads the list, reorders it in
// memory and writes every slot back.
constexpr char kGroup[] = "Recent File List";

QString EntryKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

QStringList RecentFileList::Paths() const {
    QSettings settings(QString::fromUtf8(kSettingsOrganisation),
                       QString::fromUtf8(kSettingsApplication));
    settings.beginGroup(QString::fromUtf8(kGroup));
    QStringList paths;
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        // Empty or missing slots are skipped: with File2 missing, File3's path comes second, and
        // the next Add stores it without the gap.
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void RecentFileList::Add(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    paths.prepend(path);
    QSettings settings(QString::fromUtf8(kSettingsOrganisation),
                       QString::fromUtf8(kSettingsApplication));
    settings.beginGroup(QString::fromUtf8(kGroup));
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < paths.size()) {
            settings.setValue(EntryKey(i), paths[i]);
        } else {
            settings.remove(EntryKey(i));
        }
    }
}

}  // namespace tintora
