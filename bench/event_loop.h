#pragma once

#include "support/test_support.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

namespace korvu::bench {

// Runs the event loop as the application's does, waiting for the next event
// rather than napping: QTest::qWaitFor sleeps 10 ms between its passes, and
// the events held back meanwhile are handled in one batch, as the
// application never handles them. A stall meter would count the naps as
// stalls, and a download read a slice per pass would take ten times longer.
// `done` is checked every millisecond; false when `timeoutMs` ran out first.
inline bool runEventLoop(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

// Runs `task` to completion in such a loop and returns its value; rethrows
// what the task threw, and throws when it does not finish within `timeoutMs`.
template<typename T> T awaitInEventLoop(QCoro::Task<T> task, int timeoutMs)
{
    auto outcome = std::make_shared<test::detail::Outcome<T>>();
    test::detail::collect(std::move(task), outcome);
    if (!runEventLoop([&outcome] { return outcome->done; }, timeoutMs))
        throw std::runtime_error("the awaited task did not finish in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

} // namespace korvu::bench
