// UpdateProgressBar and the view it drives.
#include "ui/progress_display.h"

#include <QProgressBar>
#include <algorithm>

#include "ui/tintora_view.h"

namespace tintora {

CTintoraView* g_progressView = nullptr;

void UpdateProgressBar(int32_t position, int32_t total) {
    if (!g_progressView)
        return;
    QProgressBar& bar = *g_progressView->m_progress;
    // A maximum of 0 would turn the bar into a busy indicator.
    bar.setRange(0, std::max(total, 1));
    bar.setValue(position == total ? 0 : position);
    bar.repaint();
}

}  // namespace tintora
