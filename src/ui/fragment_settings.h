// The window's fragment options (line numbers, tab width), kept in the user's settings.
#pragma once

#include <array>

#include "html/fragment_writer.h"

namespace tintora {

// The tab widths the View menu offers; 0 keeps tabs.
inline constexpr std::array<int, 4> kTabWidthChoices{0, 2, 4, 8};

// Stored as "Fragment/LineNumbers" and "Fragment/TabWidth" beside the recent-file list. A tab
// width that the menu does not offer reads as 0, so the menu always shows what is used.
FragmentOptions LoadFragmentOptions();
void SaveFragmentOptions(const FragmentOptions& options);

}  // namespace tintora
