/*
 * Awaits a store write and turns a std::exception from it into a warning naming the key.
 */
#include "app/background_write.h"

#include <QDebug>
#include <exception>

namespace korvu {

QCoro::Task<> logWriteFailure(QCoro::Task<> write, QString key)
{
    try {
        co_await std::move(write);
    } catch (const std::exception &error) {
        qWarning().noquote() << "could not store" << key << ":" << error.what();
    }
}

} // namespace korvu
