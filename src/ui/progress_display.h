// The progress bar that conversions in the window drive.
#pragma once

#include <cstdint>

class QProgressBar;

namespace tintora {

// The window's progress display, called on the window's thread with each report of the
// conversion under way: the bar runs from 0 to total and shows position, and is repainted at
// once, so that reports that arrive together still show one by one. The final report (position
// equal to total) leaves the bar empty, ready for the next command.
void UpdateProgressBar(QProgressBar& bar, int32_t position, int32_t total);

}  // namespace tintora
