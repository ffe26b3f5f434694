#include "app/frame_pacer.h"

#include <qcoro/qcorosignal.h>

namespace korvu {

void FramePacer::watch(QQuickWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    endFrame();
    if (!window)
        return;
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
    if (m_inFlight.exchange(false))
        QMetaObject::invokeMethod(this, &FramePacer::frameDone, Qt::QueuedConnection);
}

QCoro::Task<> FramePacer::betweenFrames()
{
    if (m_inFlight)
        co_await qCoro(this, &FramePacer::frameDone, m_longestWait);
}

} // namespace korvu
