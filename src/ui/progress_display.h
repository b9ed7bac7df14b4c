// The progress bar that conversions in the window drive.
#pragma once

#include <cstdint>

namespace tintora {

class CTintoraView;

// The view whose progress bar UpdateProgressBar moves; set by each conversion, cleared when
// that view goes.
extern CTintoraView* g_progressView;

// The window's progress callback: the bar runs from 0 to total and shows position, and is
// repainted at once because no events are processed while a conversion runs. The final
// report (position equal to total) leaves the bar empty, ready for the next command.
void UpdateProgressBar(int32_t position, int32_t total);

}  // namespace tintora
