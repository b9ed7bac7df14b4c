// The window's fragment options (line numbers, tab width), kept in the user's settings.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "html/fragment_writer.h"

namespace tintora {

// The tab widths the View menu offers; 0 keeps tabs.
inline constexpr std::array<int, 4> kTabWidthChoices{0, 2, 4, 8};

// Stored as "Fragment/LineNumbers" and "Fragment/TabWidth" beside the recent-file list. A tab
// width that the menu does not offer reads as 0, so the menu always shows what is used.
FragmentOptions LoadFragmentOptions();
void SaveFragmentOptions(const FragmentOptions& options);

// The chosen theme's name, "Fragment/Theme"; empty: the words files' own colours.
QString LoadThemeName();
void SaveThemeName(const QString& name);
// The theme folders of this user and program, in the order they win.
std::vector<std::string> WindowThemeDirectories();

}  // namespace tintora
