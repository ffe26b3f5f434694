#pragma once

#include "platform/thread_priority.h"

#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Numbered jobs done side by side on threads of their own and handed out in
// number order, with a bounded number of them done or under way ahead of the
// one the caller takes next: the memory they hold stays a few jobs' worth
// however slowly the caller takes them.
namespace korvu {

// How many threads to do such jobs on: the processors this process may use
// (Qt counts those of its affinity mask, not all of the machine's), at most `most`.
inline std::size_t usableProcessors(int most)
{
    return std::size_t(std::clamp(QThread::idealThreadCount(), 1, most));
}

template<typename Result> class OrderedWork
{
public:
    // Does job `index` on worker `worker` (0 to workers - 1; a worker does
    // one job at a time, so it may keep scratch state of its own).
    using Job = std::function<Result(std::size_t index, std::size_t worker)>;

    // Starts jobs 0 to count - 1 on `workers` threads (at least one), each
    // job at most `ahead` jobs past the next one to be taken.
    OrderedWork(std::size_t count, std::size_t workers, std::size_t ahead, Job job)
        : OrderedWork(workers, ahead, std::move(job))
    {
        release(count);
        close();
    }

    // Does jobs numbered from 0 that are released later, as their inputs
    // become known (release, then close), on up to `workers` threads (at
    // least one), each started once there is a job for it.
    OrderedWork(std::size_t workers, std::size_t ahead, Job job)
        : m_workers(std::max<std::size_t>(workers, 1))
        , m_ahead(std::max<std::size_t>(ahead, 1))
        , m_job(std::move(job))
        , m_done(m_ahead)
    {
    }

    // Waits for the jobs under way; the others are not started.
    ~OrderedWork()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // Jobs below `count` may start. Called from one thread at a time, as is close.
    void release(std::size_t count)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_count = std::max(m_count, count);
        }
        m_changed.notify_all();
        while (m_threads.size() < std::min(m_workers, count)) {
            const std::size_t worker = m_threads.size();
            m_threads.emplace_back([this, worker] { work(worker); });
        }
    }

    // No job is released past those already released.
    void close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }

    // Whether next() would return at once: the next job in order is done, or
    // there is none and no more will be released.
    bool nextIsReady()
    {
        const std::lock_guard lock(m_mutex);
        return m_taken < m_count ? isDone(m_done[m_taken % m_ahead]) : m_closed;
    }

    // The result of the next job in order, or nothing after the last one once
    // closed; waits for the job (or for its release). Rethrows what that job threw.
    std::optional<Result> next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_taken < m_count ? isDone(m_done[m_taken % m_ahead]) : m_closed; });
        if (m_taken == m_count)
            return std::nullopt;
        Done &done = m_done[m_taken % m_ahead];
        const std::exception_ptr error = done.error;
        std::optional<Result> result = std::move(done.result);
        done = Done();
        ++m_taken;
        lock.unlock();
        m_changed.notify_all(); // room for one more job ahead
        if (error)
            std::rethrow_exception(error);
        return result;
    }

private:
    struct Done
    {
        std::optional<Result> result;
        std::exception_ptr error;
    };

    static bool isDone(const Done &done) { return done.result || done.error; }

    void work(std::size_t worker)
    {
        yieldToTheWindow();
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] {
                    return m_stopping || (m_started < m_count && m_started < m_taken + m_ahead)
                        || (m_closed && m_started == m_count);
                });
                if (m_stopping || m_started == m_count)
                    return;
                index = m_started++;
            }
            Done done;
            try {
                done.result.emplace(m_job(index, worker));
            } catch (...) {
                done.error = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                m_done[index % m_ahead] = std::move(done);
            }
            m_changed.notify_all();
        }
    }

    const std::size_t m_workers;
    const std::size_t m_ahead;
    const Job m_job;
    std::vector<Done> m_done; // job i's outcome in slot i % m_ahead until taken
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_count = 0; // jobs released
    bool m_closed = false; // no more are released
    std::size_t m_started = 0; // jobs begun, in order
    std::size_t m_taken = 0; // results handed out by next()
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace korvu
