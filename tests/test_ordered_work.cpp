/*
 * Checks that ordered background work hands results back by job index, however its worker threads
 * interleave. Each test builds an OrderedWork around a lambda that gets the job index and a worker
 * number, then draws results with next(). Jobs report back through atomics and semaphores, so the
 * tests wait on events and not on sleeps. Whatever a lambda captures is declared before the
 * OrderedWork, so it outlives the jobs that use it.
 */
#include "platform/ordered_work.h"

#include <QTest>
#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace korvu;

namespace {

// A gate per job that the test opens, so that jobs finish in the order it chooses.
class Gates
{
public:
    explicit Gates(std::size_t count)
    {
        // Semaphores can be neither copied nor moved, so the vector holds pointers to them.
        for (std::size_t i = 0; i < count; ++i)
            m_gates.push_back(std::make_unique<std::binary_semaphore>(0));
    }

    // An open() that comes before pass() is remembered, so it does not matter which thread gets
    // there first. One open() lets one pass() through.
    void open(std::size_t index) { m_gates[index]->release(); }
    void pass(std::size_t index) { m_gates[index]->acquire(); }

private:
    std::vector<std::unique_ptr<std::binary_semaphore>> m_gates;
};

} // namespace

class OrderedWorkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultsComeInJobOrderWhateverOrderJobsFinishIn()
    {
        constexpr std::size_t count = 4;
        Gates gates(count);
        std::counting_semaphore<count> finished(0);
        std::mutex mutex;
        std::vector<std::size_t> finishOrder;
        // There must be a worker and room ahead for every job: each blocks at its gate, and job 3,
        // the first to be let through, has to be running by then.
        OrderedWork<std::size_t> work(count, count, count, [&](std::size_t index, std::size_t) {
            gates.pass(index);
            {
                const std::lock_guard lock(mutex);
                finishOrder.push_back(index);
            }
            finished.release();
            return index * 10;
        });
        // The last job finishes first, the first one last.
        for (std::size_t index = count; index-- > 0;) {
            gates.open(index);
            // Waiting here before opening the next gate is what fixes the finish order; otherwise
            // two opened jobs could race to the mutex.
            finished.acquire();
        }
        // No lock is needed to read the list, as all four pushes came before the releases acquired
        // above.
        QCOMPARE(finishOrder, (std::vector<std::size_t> { 3, 2, 1, 0 }));
        for (std::size_t index = 0; index < count; ++index)
            QCOMPARE(work.next(), std::optional<std::size_t>(index * 10));
        QCOMPARE(work.next(), std::nullopt);
    }

    void jobsReleasedLaterRunOnlyOnceReleasedAndEndOnlyOnceClosed()
    {
        constexpr std::size_t count = 6;
        std::atomic<std::size_t> released = 0;
        std::atomic<bool> startedEarly = false;
        std::counting_semaphore<count> finished(0);
        OrderedWork<std::size_t> work(3, count, [&](std::size_t index, std::size_t) {
            if (index >= released)
                startedEarly = true;
            finished.release();
            return index;
        });
        QVERIFY(!work.nextIsReady());
        std::size_t taken = 0;
        // The repeated 2 releases nothing new, so the inner loop is skipped and only the check
        // that nothing is ready runs again.
        for (const std::size_t upTo : { std::size_t(2), std::size_t(2), count }) {
            // Set before work.release(), because a worker may start a job at once and would
            // otherwise see the old limit and report a false early start.
            released = upTo;
            work.release(upTo);
            while (taken < upTo) {
                finished.acquire();
                QCOMPARE(work.next(), std::optional<std::size_t>(taken++));
            }
            // Everything released is taken, and more may come.
            QVERIFY(!work.nextIsReady());
        }
        work.close();
        // Ready means that next() would not block, which also holds at the end, where it gives
        // nullopt.
        QVERIFY(work.nextIsReady());
        QCOMPARE(work.next(), std::nullopt);
        QVERIFY(!startedEarly);
    }

    // Qt Test runs the test of the same name without _data once for each row.
    void noJobStartsMoreThanAheadPastTheNextOneTaken_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<int>("ahead");
        QTest::newRow("more workers than room ahead") << 8 << 2;
        QTest::newRow("one ahead") << 4 << 1;
        QTest::newRow("as many workers as room ahead") << 3 << 3;
    }

    void noJobStartsMoreThanAheadPastTheNextOneTaken()
    {
        QFETCH(int, workers);
        QFETCH(int, ahead);
        constexpr std::size_t count = 24;
        // Asked for before each next(): job i may begin only once the result
        // of job i - ahead has been asked for.
        std::atomic<std::size_t> asked = 0;
        std::atomic<bool> tooFarAhead = false;
        std::counting_semaphore<count> started(0);
        OrderedWork<std::size_t> work(
            count, std::size_t(workers), std::size_t(ahead), [&](std::size_t index, std::size_t) {
                // With ahead at 2, jobs 0 and 1 may begin while asked is 0, and job 2 only once
                // asked is 1.
                if (index >= asked + std::size_t(ahead))
                    tooFarAhead = true;
                started.release();
                return index;
            });
        // All the room ahead is used before anything is taken.
        for (int job = 0; job < ahead; ++job)
            started.acquire();
        for (std::size_t index = 0; index < count; ++index) {
            // Counted before the call, since next() may make room for another job before it
            // returns.
            ++asked;
            QCOMPARE(work.next(), std::optional<std::size_t>(index));
        }
        QVERIFY(!tooFarAhead);
    }

    void workersGiveWayToTheWindow()
    {
        // On Linux the nice value belongs to the thread, so the thread id is passed instead of the
        // process id.
        const auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
        OrderedWork<int> work(2, 2, 1, [&](std::size_t, std::size_t) { return niceOfThisThread(); });
        const int window = niceOfThisThread();
        // The job returns the nice value of the worker it ran on; a higher value means a lower
        // priority.
        QVERIFY(*work.next() > window);
        QVERIFY(*work.next() > window);
        // Lowering the workers must leave the calling thread as it was.
        QCOMPARE(niceOfThisThread(), window);
    }

    void aJobsErrorIsRethrownInItsTurn()
    {
        OrderedWork<std::size_t> work(3, 3, 3, [](std::size_t index, std::size_t) {
            if (index == 1)
                throw std::runtime_error("job 1 failed");
            return index;
        });
        QCOMPARE(work.next(), std::optional<std::size_t>(0));
        // The error takes the place of job 1's result, so job 2 is still delivered after it and
        // the end comes after three calls.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, work.next());
        QCOMPARE(work.next(), std::optional<std::size_t>(2));
        QCOMPARE(work.next(), std::nullopt);
    }

    void eachWorkerDoesOneJobAtATime()
    {
        constexpr std::size_t workers = 4;
        std::vector<std::atomic<int>> busy(workers);
        std::atomic<bool> overlapped = false;
        OrderedWork<std::size_t> work(64, workers, 8, [&](std::size_t index, std::size_t worker) {
            // The postfix increment yields the earlier count: 0 for an idle worker, 1 if another
            // job is still running under the same number.
            if (worker >= workers || busy[worker]++ != 0)
                overlapped = true;
            --busy[worker];
            return index;
        });
        for (std::size_t index = 0; index < 64; ++index)
            QCOMPARE(work.next(), std::optional<std::size_t>(index));
        QVERIFY(!overlapped);
    }

    void destroyedEarlyItStartsNoMoreJobs_data()
    {
        QTest::addColumn<int>("taken");
        QTest::newRow("none taken") << 0;
        QTest::newRow("some taken") << 3;
    }

    void destroyedEarlyItStartsNoMoreJobs()
    {
        QFETCH(int, taken);
        constexpr std::size_t count = 100;
        constexpr std::size_t ahead = 4;
        std::atomic<std::size_t> begun = 0;
        std::counting_semaphore<count> started(0);
        {
            // The inner block destroys the work while most of its 100 jobs have not begun; the
            // counters outside it can still be read afterwards.
            OrderedWork<std::size_t> work(count, 8, ahead, [&](std::size_t index, std::size_t) {
                ++begun;
                started.release();
                return index;
            });
            for (int index = 0; index < taken; ++index)
                QCOMPARE(work.next(), std::optional<std::size_t>(std::size_t(index)));
            // The room ahead is full: every job that may begin has begun.
            for (std::size_t job = 0; job < std::size_t(taken) + ahead; ++job)
                started.acquire();
        }
        // With 3 taken and 4 ahead, jobs 0 to 6 have begun, so the count must still be 7 after
        // destruction.
        QCOMPARE(begun.load(), std::size_t(taken) + ahead);
    }
};

// Runs the tests without a GUI application. The moc output is included below because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(OrderedWorkTest)
#include "test_ordered_work.moc"
