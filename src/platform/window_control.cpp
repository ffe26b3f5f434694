/*
 * Puts the visible main window into full screen and later restores the visibility and geometry
 * saved on entry. The window is looked up afresh on each call, and m_entered pairs each leave with
 * an earlier enter.
 */
#include "platform/window_control.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvu {

namespace {

QWindow *applicationWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // Dialogs, popups and other window types are passed over; the first match wins.
    for (QWindow *window : windows)
        if (window->isVisible() && window->type() == Qt::Window)
            return window;
    return nullptr;
}

} // namespace

void QtWindowControl::setFullScreen(bool on)
{
    QWindow *window = applicationWindow();
    if (!window)
        throw WindowControlError("nessuna finestra dell'applicazione è aperta");
    if (on) {
        // A repeated enter must not overwrite the saved state with full-screen values.
        if (m_entered)
            return;
        m_before = window->visibility();
        m_geometryBefore = window->geometry();
        m_entered = true;
        if (m_before == QWindow::FullScreen)
            return;
        // Without a window manager (Xvfb) only the geometry makes the window
        // cover the screen; with one, this is what full screen means anyway.
        if (QScreen *screen = window->screen())
            window->setGeometry(screen->geometry());
        window->showFullScreen();
        if (window->visibility() != QWindow::FullScreen)
            throw WindowControlError("il sistema delle finestre non l'ha concesso");
        return;
    }
    if (!m_entered)
        return;
    m_entered = false;
    if (m_before == QWindow::FullScreen)
        return;
    if (m_before == QWindow::Maximized)
        window->showMaximized();
    else
        window->showNormal();
    // Needed after the state change because entering resized the window to the whole screen.
    window->setGeometry(m_geometryBefore);
}

} // namespace korvu
