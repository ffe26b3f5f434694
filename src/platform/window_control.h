#pragma once

#include <QRect>
#include <QWindow>

#include <stdexcept>

namespace korvu {

// The window system's refusal to change the window; its text says why.
class WindowControlError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Switches the application's window into full screen and back.
class WindowControl
{
public:
    virtual ~WindowControl() = default;
    // Throws WindowControlError when there is no window or the window system
    // does not grant the change.
    virtual void setFullScreen(bool on) = 0;
};

// Works on the application's visible top-level window. Leaving full screen
// restores what the window was before entering it, so a window that was
// already full screen (the television presentation) stays so.
class QtWindowControl : public WindowControl
{
public:
    void setFullScreen(bool on) override;

private:
    QWindow::Visibility m_before = QWindow::Windowed;
    QRect m_geometryBefore;
    bool m_entered = false;
};

} // namespace korvu
