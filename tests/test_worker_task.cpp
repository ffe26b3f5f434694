/*
 * Checks that worker::run executes a callable on another thread, at a lower priority, and hands
 * its result or exception back to the awaiting coroutine on the thread that started it.
 * doubledOnWorker records both threads in a shared Threads object that the tests inspect
 * afterwards.
 */
#include "platform/worker_task.h"
#include "support/test_support.h"

#include <QTest>
#include <QThread>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

using namespace korvu;

namespace {

// Where the work ran and where the awaiting coroutine went on.
struct Threads
{
    QThread *work = nullptr;
    // Stays null when the work throws, because the coroutine leaves at its co_await.
    QThread *resumed = nullptr;
};

QCoro::Task<int> doubledOnWorker(int value, bool fail, std::shared_ptr<Threads> threads)
{
    auto work = [value, fail, threads] {
        threads->work = QThread::currentThread();
        if (fail)
            throw std::runtime_error("work failed");
        return value * 2;
    };
    const int result = co_await worker::run(std::move(work));
    threads->resumed = QThread::currentThread();
    co_return result;
}

} // namespace

class WorkerTaskTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnAPoolThreadAndResumesHere()
    {
        auto threads = std::make_shared<Threads>();
        QCOMPARE(test::await(doubledOnWorker(21, false, threads)), 42);
        QVERIFY(threads->work && threads->work != QThread::currentThread());
        QCOMPARE(threads->resumed, QThread::currentThread());
    }

    void poolThreadsGiveWayToTheWindow()
    {
        // Linux keeps the nice value per thread, so gettid() asks about the calling thread alone.
        // A higher value means a lower priority.
        auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
        const int window = niceOfThisThread();
        // run takes the callable by move; the copy leaves the original usable for the last check.
        auto onPool = niceOfThisThread;
        QVERIFY(test::await(worker::run(std::move(onPool))) > window);
        QCOMPARE(niceOfThisThread(), window);
    }

    void rethrowsWhatTheWorkThrew()
    {
        auto threads = std::make_shared<Threads>();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::await(doubledOnWorker(1, true, threads)));
        QVERIFY(!threads->resumed);
    }

    void manyAtOnceEachFinishOnce()
    {
        // Several tasks in flight together; later ones finish before they are awaited.
        std::vector<QCoro::Task<int>> tasks;
        for (int i = 0; i < 16; ++i)
            tasks.push_back(doubledOnWorker(i, false, std::make_shared<Threads>()));
        // Distinct inputs show that no task receives another's result: task 3 must give 6.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(test::await(std::move(tasks[std::size_t(i)])), 2 * i);
    }
};

QTEST_GUILESS_MAIN(WorkerTaskTest)
#include "test_worker_task.moc"
