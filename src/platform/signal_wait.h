#pragma once

#include <QObject>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace korvu {

// The first of a signal and a time-out, reported once.
class SignalOrTimeout : public QObject
{
    Q_OBJECT
public:
    void finish(bool signalled)
    {
        if (m_finished)
            return;
        m_finished = true;
        Q_EMIT finished(signalled);
    }
Q_SIGNALS:
    void finished(bool signalled);

private:
    bool m_finished = false;
};

// Waits until `sender` emits `signal` (true) or `timeout` passes (false).
// QCoro's own signal time-out may resume a coroutine twice when both happen
// in one turn of the event loop; here the first one wins and the other is
// dropped with the objects of this frame.
template<typename Sender, typename Signal>
QCoro::Task<bool> signalWithin(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
{
    SignalOrTimeout outcome;
    SignalOrTimeout *target = &outcome;
    QTimer timer;
    timer.setSingleShot(true);
    if (sender)
        QObject::connect(sender, signal, target, [target] { target->finish(true); });
    QObject::connect(&timer, &QTimer::timeout, target, [target] { target->finish(false); });
    timer.start(timeout);
    co_return co_await qCoro(target, &SignalOrTimeout::finished);
}

} // namespace korvu
