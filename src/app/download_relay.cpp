/*
 * Hands reports from the transfer's thread to the thread this object lives in by queued calls, so
 * the observer and ended() run there in the order the reports were posted. The failure and count
 * are stored just before ended(), ready for whoever it wakes.
 */
#include "app/download_relay.h"

namespace korvu::download {

TransferRelay::TransferRelay(TransferObserver observer)
    : m_observer(std::move(observer))
{
}

void TransferRelay::respond(int status, qint64 length)
{
    QMetaObject::invokeMethod(
        this,
        [this, status, length] {
            if (m_observer.response)
                m_observer.response(status, length);
        },
        Qt::QueuedConnection);
}

void TransferRelay::progress(qint64 received, qint64 length)
{
    m_latestReceived.store(received);
    const auto now = std::chrono::steady_clock::now();
    // The order of the tests matters: a chunk inside the interval must not set the flag, as no
    // queued call would clear it. A skipped chunk still counts, since its total was stored above.
    if ((m_lastProgress && now - *m_lastProgress < progressInterval) || m_progressQueued.exchange(true))
        return;
    m_lastProgress = now;
    QMetaObject::invokeMethod(
        this,
        [this, length] {
            m_progressQueued.store(false);
            if (m_observer.progress)
                m_observer.progress(m_latestReceived.load(), length);
        },
        Qt::QueuedConnection);
}

void TransferRelay::end(std::optional<QString> failure, qint64 received)
{
    // Queued behind a progress report still waiting, which thus cannot
    // arrive after the end.
    QMetaObject::invokeMethod(
        this,
        [this, failure = std::move(failure), received] {
            m_failure = failure;
            m_received = received;
            Q_EMIT ended();
        },
        Qt::QueuedConnection);
}

} // namespace korvu::download
