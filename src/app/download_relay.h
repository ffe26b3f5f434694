#pragma once

#include "app/download_transfer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <optional>

namespace korvu::download {

// Carries what a transfer running on its own thread reports to the thread
// that waits for it, where the observer is called. Progress is thinned out
// so that the waiting thread does no work per chunk: the first chunk is
// reported at once, later ones at most once per progressInterval, and never
// while a report still waits in the receiving thread's queue; a report gives
// the latest count when it runs.
class TransferRelay : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds progressInterval { 100 };

    explicit TransferRelay(TransferObserver observer);

    // Called on the transfer's thread.
    void respond(int status, qint64 length);
    void progress(qint64 received, qint64 length);
    // Last of the reports: `failure` is empty when the target holds the whole body.
    void end(std::optional<QString> failure, qint64 received);

    // On this object's thread, once ended() has been emitted.
    const std::optional<QString> &failure() const { return m_failure; }
    qint64 received() const { return m_received; }

Q_SIGNALS:
    void ended();

private:
    TransferObserver m_observer;
    std::atomic<qint64> m_latestReceived { 0 };
    std::atomic<bool> m_progressQueued { false };
    // Only the transfer's thread reads and writes it.
    std::optional<std::chrono::steady_clock::time_point> m_lastProgress;
    std::optional<QString> m_failure;
    qint64 m_received = 0;
};

} // namespace korvu::download
