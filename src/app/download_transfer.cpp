#include "app/download_transfer.h"

#include "app/download_naming.h"
#include "platform/stream_url_mask.h"
#include "platform/worker_task.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace korvu::download {

namespace {

constexpr int maximumRedirects = 5;
// What the network layer may hold ahead of the file: it stops reading the
// socket when this much is waiting, so a slow disk cannot make memory grow.
constexpr qint64 readAheadBytes = 4 * 1024 * 1024;

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

bool isRedirectStatus(int status)
{
    return status >= 300 && status <= 399;
}

qint64 announcedLength(const QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

QString httpStatusText(int status)
{
    return QStringLiteral("HTTP %1").arg(status);
}

// The state the reply's signal handlers share with the waiting coroutine.
struct Exchange
{
    QString partialPath;
    QFile file;
    int status = 0;
    qint64 length = -1;
    qint64 received = 0;
    bool responded = false;
    // Why we stopped the reply ourselves, when we did.
    std::optional<QString> failure;
};

void stop(Exchange &exchange, QNetworkReply *reply, const QString &failure)
{
    if (exchange.failure)
        return;
    exchange.failure = failure;
    // Qt may still be inside the signal that brought us here.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

// The final reply's status is known: a success opens the temporary file.
void onResponse(Exchange &exchange, QNetworkReply *reply, const TransferObserver &observer)
{
    const int status = statusOf(reply);
    if (exchange.responded || status == 0 || isRedirectStatus(status))
        return;
    exchange.responded = true;
    exchange.status = status;
    exchange.length = announcedLength(reply);
    if (observer.response)
        observer.response(status, exchange.length);
    if (!isSuccessStatus(status)) {
        stop(exchange, reply, httpStatusText(status));
        return;
    }
    exchange.file.setFileName(exchange.partialPath);
    if (!exchange.file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        stop(exchange, reply, QStringLiteral("Impossibile creare il file: ") + exchange.file.errorString());
}

void onChunk(Exchange &exchange, QNetworkReply *reply, const TransferObserver &observer)
{
    if (!exchange.responded)
        onResponse(exchange, reply, observer);
    if (exchange.failure || !exchange.file.isOpen())
        return;
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    if (exchange.file.write(chunk) != chunk.size()) {
        stop(exchange, reply, QStringLiteral("Scrittura del file non riuscita: ") + exchange.file.errorString());
        return;
    }
    exchange.received += chunk.size();
    if (observer.progress)
        observer.progress(exchange.received, exchange.length);
}

// Makes the written bytes durable and puts the file in place of the target
// in one step; runs on a pool thread, as both may wait for the disk.
std::optional<QString> commit(const QString &partial, const QString &target)
{
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target);
    const int descriptor = ::open(from.constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fdatasync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        return QStringLiteral("Scrittura del file non riuscita: ") + QString::fromLocal8Bit(std::strerror(error));
    }
    ::close(descriptor);
    if (std::rename(from.constData(), to.constData()) != 0)
        return QStringLiteral("Impossibile salvare il file: ") + QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

// Network failures as the user may read them: Qt's text quotes the whole
// URL, credentials included.
QString networkErrorText(const QNetworkReply *reply)
{
    return maskStreamCredentials(http::withoutUrlQueries(reply->errorString()));
}

} // namespace

TransferError::TransferError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

QCoro::Task<qint64> fetchToFile(
    QPointer<QNetworkAccessManager> network, TransferRequest request, TransferObserver observer)
{
    if (!network)
        throw TransferError(QStringLiteral("Rete non disponibile"));

    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // Panels redirect media between their own servers, from https to http too.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(maximumRedirects);

    auto exchange = std::make_shared<Exchange>();
    exchange->partialPath = partialPath(request.targetPath);

    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(networkRequest));
    QNetworkReply *const replyPtr = reply.get();
    replyPtr->setReadBufferSize(readAheadBytes);
    QObject::connect(replyPtr, &QNetworkReply::redirected, replyPtr, &QNetworkReply::redirectAllowed);

    // One watchdog: first the connection limit, then, once the request is
    // out, the longest silence; every sign of life restarts it. It belongs to
    // the reply, which may finish inside the abort the watchdog calls.
    auto *watchdog = new QTimer(replyPtr);
    watchdog->setSingleShot(true);
    const auto idle = request.limits.idle;
    QObject::connect(watchdog, &QTimer::timeout, replyPtr, [exchange, replyPtr] {
        stop(*exchange, replyPtr,
            replyPtr->isRunning() && exchange->responded ? QStringLiteral("Tempo scaduto: il server non invia più dati")
                                                         : QStringLiteral("Tempo scaduto: il server non risponde"));
    });
    QObject::connect(replyPtr, &QNetworkReply::requestSent, watchdog, [watchdog, idle] { watchdog->start(idle); });
    QObject::connect(
        replyPtr, &QNetworkReply::metaDataChanged, replyPtr, [exchange, replyPtr, watchdog, idle, observer] {
            watchdog->start(idle);
            onResponse(*exchange, replyPtr, observer);
        });
    QObject::connect(replyPtr, &QNetworkReply::readyRead, replyPtr, [exchange, replyPtr, watchdog, idle, observer] {
        watchdog->start(idle);
        onChunk(*exchange, replyPtr, observer);
    });
    watchdog->start(request.limits.connect);

    if (!replyPtr->isFinished())
        co_await qCoro(replyPtr).waitForFinished();
    watchdog->stop();
    if (!exchange->failure && replyPtr->bytesAvailable() > 0)
        onChunk(*exchange, replyPtr, observer);

    std::optional<QString> failure = exchange->failure;
    if (!failure && replyPtr->error() != QNetworkReply::NoError)
        failure = exchange->responded && !isSuccessStatus(exchange->status) ? httpStatusText(exchange->status)
                                                                            : networkErrorText(replyPtr);
    if (!failure && !exchange->responded)
        failure = httpStatusText(statusOf(replyPtr));
    if (!failure && exchange->length >= 0 && exchange->received != exchange->length)
        failure = QStringLiteral("Download incompleto: ricevuti %1 byte su %2")
                      .arg(exchange->received)
                      .arg(exchange->length);
    exchange->file.close();
    if (!failure) {
        const QString partial = exchange->partialPath;
        const QString target = request.targetPath;
        // Named: GCC 12 destroys a temporary argument of an awaited coroutine call twice.
        auto work = [partial, target] { return commit(partial, target); };
        failure = co_await worker::run(std::move(work));
    }
    if (failure) {
        QFile::remove(exchange->partialPath);
        throw TransferError(*failure);
    }
    co_return exchange->received;
}

} // namespace korvu::download
