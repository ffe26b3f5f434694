#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>

namespace korvu {

// Says when the window is between two frames. With Qt Quick's threaded
// render loop the UI thread waits whenever it hands a changed scene to the
// render thread while the previous frame is still being drawn, and with a
// software renderer a frame of the full window takes 10-25 ms. A result
// swapped in between frames is drawn in the next one without that wait, and
// meanwhile the UI thread stays free for input.
//
// The window's own requests for a frame (an image that finished loading, a
// letter typed, a list that scrolled) are held back the same way while a
// frame is drawn and made again once it is done: the next frame could not
// start any sooner, and the UI thread serves input and timers meanwhile
// instead of waiting for the render thread.
class FramePacer : public QObject
{
    Q_OBJECT
public:
    FramePacer();
    // Follows the frames of `window`; until then no frame is ever in flight.
    void watch(QQuickWindow *window);
    // Bounds every wait, for a frame that never ends (its window went away
    // while it was drawn); a frame still unfinished then counts as done.
    void setLongestWait(std::chrono::milliseconds wait) { m_longestWait = wait; }
    // Resumes at once when no frame is being drawn, else once it has ended
    // (shown, or ended unshown) or after the longest wait.
    QCoro::Task<> betweenFrames();

Q_SIGNALS:
    // On the UI thread, once the frame being drawn is done.
    void frameDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endFrame();
    void giveUpOnFrame();
    void makeHeldRequest();

    QPointer<QQuickWindow> m_window;
    QTimer m_holdLimit;
    bool m_requestHeld = false;
    std::chrono::milliseconds m_longestWait { 100 };
    // Written by the render thread, read by the UI thread.
    std::atomic<bool> m_inFlight = false;
};

} // namespace korvu
