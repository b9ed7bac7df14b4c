// Conversions that run beside the window instead of blocking it.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/progress.h"

namespace tintora {

class ConversionJob;

// Runs one conversion at a time on a thread of the application's pool; its progress and its
// result arrive on the thread that started it. The core cannot be stopped half-way, so Cancel
// cuts the conversion off instead: nothing more of it arrives, and it runs to its end unseen.
// The work must own everything it uses, since it may outlive this object and the window.
class BackgroundConversion : public QObject {
    Q_OBJECT

  public:
    // Returns the fragment; called on the worker thread, reports its progress as it goes.
    using Work = std::function<std::string(const ProgressCallback& progress)>;
    // Receives the fragment, which may be large enough that a copy would cost time.
    using Finished = std::function<void(std::string html)>;

    using QObject::QObject;
    ~BackgroundConversion() override;

    // Starts work, whose fragment goes to finished; a conversion still under way is cut off
    // first.
    void Start(Work work, Finished finished);
    void Cancel();
    bool IsRunning() const { return m_job != nullptr; }

  signals:
    void progressed(int32_t position, int32_t total);

  private:
    std::shared_ptr<ConversionJob> m_job;
    uint64_t m_generation = 0;  // of the conversion whose signals are still wanted
};

}  // namespace tintora
