#pragma once

#include <QDateTime>

namespace korvu {

// "Now" for the shell and the domain, injected so tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // Multiplies every time-out and pause; tests scale them down.
    virtual double timeScale() const { return 1.0; }
};

// A clock whose time only moves when told to.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime::currentDateTime(), double scale = 1.0)
        : m_now(std::move(start))
        , m_scale(scale)
    {
    }
    QDateTime now() const override { return m_now; }
    double timeScale() const override { return m_scale; }
    void set(QDateTime time) { m_now = std::move(time); }
    void advanceSecs(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void setTimeScale(double scale) { m_scale = scale; }

private:
    QDateTime m_now;
    double m_scale;
};

} // namespace korvu
