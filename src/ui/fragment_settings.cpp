// The fragment options in QSettings.
#include "ui/fragment_settings.h"

#include <QSettings>
#include <algorithm>

#include "lang/theme.h"
#include "platform/paths.h"
#include "ui/app_settings.h"

namespace tintora {
namespace {

// Reads and writes the window's options through short-lived QSettings objects, opened under one
// organisation and application so that a load finds what a save wrote. Tab widths are checked
// against the menu's choices when read, not when written.
constexpr char kLineNumbersKey[] = "Fragment/LineNumbers";
constexpr char kTabWidthKey[] = "Fragment/TabWidth";
constexpr char kThemeKey[] = "Fragment/Theme";

// QSettings can be neither copied nor moved; returning the temporary itself builds it directly in
// the caller's object.
QSettings Settings() {
    return QSettings(QString::fromUtf8(kSettingsOrganisation),
                     QString::fromUtf8(kSettingsApplication));
}

}  // namespace

QString LoadThemeName() {
    return Settings().value(kThemeKey).toString();
}

void SaveThemeName(const QString& name) {
    Settings().setValue(kThemeKey, name);
}

std::vector<std::string> WindowThemeDirectories() {
    return ThemeDirectories(qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                            qEnvironmentVariable("HOME").toStdString(), GetModuleDirectory());
}

FragmentOptions LoadFragmentOptions() {
    const QSettings settings = Settings();
    FragmentOptions options;
    options.lineNumbers = settings.value(kLineNumbersKey, false).toBool();
    bool isNumber = false;
    const int tabWidth = settings.value(kTabWidthKey, 0).toInt(&isNumber);
    // Text that is no number, or a stored 3, fails here, and options keeps the tab width it was
    // constructed with.
    if (isNumber && std::ranges::find(kTabWidthChoices, tabWidth) != kTabWidthChoices.end())
        options.tabWidth = tabWidth;
    return options;
}

void SaveFragmentOptions(const FragmentOptions& options) {
    QSettings settings = Settings();
    settings.setValue(kLineNumbersKey, options.lineNumbers);
    settings.setValue(kTabWidthKey, options.tabWidth);
}

}  // namespace tintora
