/*
 * Backs `await`: gives a task without a result an empty value, and runs the event loop until
 * `done` is set.
 */
#include "test_support.h"

namespace korvu::test::detail {

QCoro::Task<Nothing> asNothing(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return Nothing {};
}

void waitUntilDone(const bool &done, int timeoutMs)
{
    if (!QTest::qWaitFor([&done] { return done; }, timeoutMs))
        throw std::runtime_error("the awaited task did not finish in time");
}

} // namespace korvu::test::detail
