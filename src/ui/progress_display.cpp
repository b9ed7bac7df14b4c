// UpdateProgressBar.
#include "ui/progress_display.h"

#include <QProgressBar>
#include <algorithm>

namespace tintora {

void UpdateProgressBar(QProgressBar& bar, int32_t position, int32_t total) {
    // A maximum of 0 would turn the bar into a busy indicator.
    bar.setRange(0, std::max(total, 1));
    bar.setValue(position == total ? 0 : position);
    bar.repaint();
}

}  // namespace tintora
