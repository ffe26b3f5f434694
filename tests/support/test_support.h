#pragma once

#include <QList>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvu::test {

namespace detail {
template<typename T> struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};
struct Nothing
{
};

template<typename T> QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

QCoro::Task<Nothing> asNothing(QCoro::Task<> task);
void waitUntilDone(const bool &done, int timeoutMs);
} // namespace detail

// Runs a task to completion inside the test's event loop and returns its
// value; rethrows what the task threw, and throws when it does not finish
// within `timeoutMs`.
template<typename T> T await(QCoro::Task<T> task, int timeoutMs = 20000)
{
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::collect(std::move(task), outcome);
    detail::waitUntilDone(outcome->done, timeoutMs);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

inline void await(QCoro::Task<> task, int timeoutMs = 20000)
{
    await(detail::asNothing(std::move(task)), timeoutMs);
}

// The record of `records` with `id`; throws when there is none, so a fixture
// that lacks it stops the test at once.
template<typename Record> Record recordById(const QList<Record> &records, qint64 id)
{
    for (const Record &record : records) {
        if (record.id == id)
            return record;
    }
    throw std::runtime_error("no record with id " + std::to_string(id));
}

} // namespace korvu::test
