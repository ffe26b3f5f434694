/*
 * Tracks through one atomic flag whether the watched window is drawing. Rendering sets it, and the
 * end of the frame or a time-out clears it and emits frameDone, which wakes waiting coroutines and
 * repeats a held update request.
 */
#include "app/frame_pacer.h"

#include <qcoro/qcorosignal.h>

#include <utility>

namespace korvu {

FramePacer::FramePacer()
{
    m_holdLimit.setSingleShot(true);
    connect(&m_holdLimit, &QTimer::timeout, this, &FramePacer::giveUpOnFrame);
    connect(this, &FramePacer::frameDone, this, &FramePacer::makeHeldRequest);
}

void FramePacer::watch(QQuickWindow *window)
{
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        m_window->removeEventFilter(this);
    }
    m_window = window;
    m_requestHeld = false;
    m_holdLimit.stop();
    // Wakes whoever still waits for a frame of the previous window. The held request was dropped
    // first, so it is not made on the new one.
    endFrame();
    if (!window)
        return;
    window->installEventFilter(this);
    // Emitted on the render thread, which draws only after the UI thread
    // handed it the scene; a result that arrives in between only waits as it
    // would without pacing.
    connect(
        window, &QQuickWindow::beforeRendering, this, [this] { m_inFlight = true; }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &FramePacer::endFrame, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterFrameEnd, this, &FramePacer::endFrame, Qt::DirectConnection);
}

void FramePacer::endFrame()
{
    // A frame may end with both signals; the exchange lets only the first one report it.
    if (m_inFlight.exchange(false))
        QMetaObject::invokeMethod(this, &FramePacer::frameDone, Qt::QueuedConnection);
}

void FramePacer::giveUpOnFrame()
{
    if (m_inFlight.exchange(false))
        Q_EMIT frameDone();
}

void FramePacer::makeHeldRequest()
{
    m_holdLimit.stop();
    if (std::exchange(m_requestHeld, false) && m_window)
        m_window->requestUpdate();
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || watched != m_window || !m_inFlight)
        return false;
    m_requestHeld = true;
    // Later requests do not restart the timer, so they cannot prolong the wait.
    if (!m_holdLimit.isActive())
        m_holdLimit.start(m_longestWait);
    return true;
}

QCoro::Task<> FramePacer::betweenFrames()
{
    if (!m_inFlight)
        co_return;
    const auto done = co_await qCoro(this, &FramePacer::frameDone, m_longestWait);
    if (!done)
        giveUpOnFrame();
}

} // namespace korvu
