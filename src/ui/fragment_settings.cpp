// The fragment options in QSettings.
#include "ui/fragment_settings.h"

#include <QSettings>
#include <algorithm>

#include "ui/app_settings.h"

namespace tintora {
namespace {

constexpr char kLineNumbersKey[] = "Fragment/LineNumbers";
constexpr char kTabWidthKey[] = "Fragment/TabWidth";

}  // namespace

FragmentOptions LoadFragmentOptions() {
    const QSettings settings(QString::fromUtf8(kSettingsOrganisation),
                             QString::fromUtf8(kSettingsApplication));
    FragmentOptions options;
    options.lineNumbers = settings.value(kLineNumbersKey, false).toBool();
    bool isNumber = false;
    const int tabWidth = settings.value(kTabWidthKey, 0).toInt(&isNumber);
    if (isNumber && std::ranges::find(kTabWidthChoices, tabWidth) != kTabWidthChoices.end())
        options.tabWidth = tabWidth;
    return options;
}

void SaveFragmentOptions(const FragmentOptions& options) {
    QSettings settings(QString::fromUtf8(kSettingsOrganisation),
                       QString::fromUtf8(kSettingsApplication));
    settings.setValue(kLineNumbersKey, options.lineNumbers);
    settings.setValue(kTabWidthKey, options.tabWidth);
}

}  // namespace tintora
