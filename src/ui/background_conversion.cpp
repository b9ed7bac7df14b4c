// A conversion on a pool thread, reported back through queued signals.
#include "ui/background_conversion.h"

#include <QThreadPool>
#include <utility>

namespace tintora {

// What one conversion shares between its worker and the window: the worker writes the result
// and emits; the window listens for as long as it still wants the result.
class ConversionJob : public QObject {
    Q_OBJECT

  public:
    std::string html;  // written by the worker before it emits done

  signals:
    void progressed(int32_t position, int32_t total);
    void done();
};

BackgroundConversion::~BackgroundConversion() {
    Cancel();
}

void BackgroundConversion::Start(Work work, Finished finished) {
    Cancel();
    // The job lives on this object's thread, and is deleted there by whichever side lets go of
    // it last.
    std::shared_ptr<ConversionJob> job(new ConversionJob,
                                       [](ConversionJob* ended) { ended->deleteLater(); });
    // Signals that a job sent before it was cut off may still be on their way.
    const auto isCurrent = [this, generation = ++m_generation] {
        return generation == m_generation;
    };
    connect(
        job.get(), &ConversionJob::progressed, this,
        [this, isCurrent](int32_t position, int32_t total) {
            if (isCurrent())
                emit progressed(position, total);
        },
        Qt::QueuedConnection);
    connect(
        job.get(), &ConversionJob::done, this,
        [this, isCurrent, finished = std::move(finished)] {
            if (!isCurrent())
                return;
            const std::shared_ptr<ConversionJob> ended = std::exchange(m_job, nullptr);
            finished(std::move(ended->html));
        },
        Qt::QueuedConnection);
    m_job = job;
    QThreadPool::globalInstance()->start([job, work = std::move(work)] {
        job->html = work(
            [&job](int32_t position, int32_t total) { emit job->progressed(position, total); });
        emit job->done();
    });
}

void BackgroundConversion::Cancel() {
    ++m_generation;
    if (m_job)
        m_job->disconnect(this);
    m_job.reset();
}

}  // namespace tintora

#include "background_conversion.moc"
