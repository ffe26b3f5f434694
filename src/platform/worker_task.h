#pragma once

#include "platform/thread_priority.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Work too slow for the user-interface thread (parsing a document of a
// hundred megabytes), run on the global thread pool and awaited from a
// coroutine, which resumes on its own thread.
namespace korvu::worker {

namespace detail {
template<typename T> struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
};
} // namespace detail

// Runs `work` on a pool thread; the task gives its result or rethrows what it
// threw. `work` must not touch objects of the awaiting thread. The watcher's
// finished signal is awaited rather than the future itself: the future's own
// continuation resumed the coroutine twice with this QCoro version.
template<typename Work> QCoro::Task<std::invoke_result_t<Work &>> run(Work work)
{
    using T = std::invoke_result_t<Work &>;
    using Outcome = detail::Outcome<T>;
    auto guarded = [work = std::move(work)]() mutable {
        yieldToTheWindow();
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    QFutureWatcher<Outcome> watcher;
    watcher.setFuture(QtConcurrent::run(std::move(guarded)));
    QFutureWatcher<Outcome> *const watched = &watcher;
    co_await qCoro(watched, &QFutureWatcher<Outcome>::finished);
    Outcome outcome = watcher.result();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

// Frees `value` on a pool thread: a replaced catalogue list of a few hundred
// thousand records takes longer than a frame to free. `value` must share
// nothing with the caller that is not thread-safe to release (implicitly
// shared Qt containers and strings are).
template<typename T> void release(T value)
{
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable {
        yieldToTheWindow();
        T dropped = std::move(held);
    });
}

} // namespace korvu::worker
