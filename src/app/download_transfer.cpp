/*
 * Runs one transfer as a coroutine: it starts a thread for the stream, sleeps until the relay
 * reports the end, joins the thread and turns the result into a value or an exception.
 */
#include "app/download_transfer.h"

#include "app/download_relay.h"
#include "app/download_stream.h"

#include <QThread>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace korvu::download {

TransferError::TransferError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

QCoro::Task<qint64> fetchToFile(QObject *owner, TransferRequest request, TransferObserver observer)
{
    TransferRelay relay(std::move(observer));
    QThread thread;
    thread.setObjectName(QStringLiteral("download"));
    const auto stream = std::make_unique<DownloadStream>(std::move(request), &relay);
    stream->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, stream.get(), &DownloadStream::start);
    // With the relay as context, this connection goes when the coroutine's locals do, so the
    // captured thread and stream are never used after them.
    QObject::connect(owner, &QObject::destroyed, &relay, [&thread, streamPtr = stream.get()] {
        QMetaObject::invokeMethod(streamPtr, &DownloadStream::cancel, Qt::QueuedConnection);
        thread.wait();
    });
    thread.start();

    co_await qCoro(&relay, &TransferRelay::ended);
    // The stream has released what it made; its thread is ending.
    thread.wait();
    if (relay.failure())
        throw TransferError(*relay.failure());
    co_return relay.received();
}

} // namespace korvu::download
