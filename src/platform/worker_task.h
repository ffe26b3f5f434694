#pragma once

#include "platform/thread_priority.h"

#include <QFutureWatcher>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <exception>
#include <memory>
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

// `work` applied to each of `items` side by side, on the calling thread and
// on the pool threads that are free at once; the results keep the order of
// the items. For work already off the user-interface thread that splits into
// parts. The calling thread takes part rather than waiting for the pool: a
// pool thread that waited for pool work would wait for ever once every pool
// thread did (on a one-core machine, at once). `work` must not throw.
template<typename Item, typename Work> auto mapped(const QList<Item> &items, const Work &work)
{
    using Result = std::invoke_result_t<const Work &, const Item &>;
    QList<Result> results(items.size());
    Result *const out = results.data();
    std::atomic<qsizetype> next = 0;
    const auto takePart = [&] {
        for (qsizetype index; (index = next.fetch_add(1)) < items.size();)
            out[index] = work(items.at(index));
    };
    // Shared, so that a helper's release never touches a semaphore the caller
    // has already left with.
    const auto helpersDone = std::make_shared<QSemaphore>();
    int helpers = 0;
    QThreadPool *const pool = QThreadPool::globalInstance();
    while (helpers + 1 < items.size() && pool->tryStart([&takePart, helpersDone] {
        yieldToTheWindow();
        takePart();
        helpersDone->release();
    }))
        ++helpers;
    takePart();
    helpersDone->acquire(helpers);
    return results;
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
