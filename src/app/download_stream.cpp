#include "app/download_stream.h"

#include "app/download_naming.h"
#include "app/download_relay.h"
#include "platform/stream_url_mask.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korvu::download {

namespace {

constexpr int maximumRedirects = 5;
// What the network layer may hold ahead of the file: it stops reading the
// socket when this much is waiting, so a slow disk cannot make memory grow.
constexpr qint64 readAheadBytes = 1024 * 1024;
// Written bytes go to the disk in steps of this size while the body arrives;
// what lies more than writeBackLag behind the last step is waited for and
// dropped from the page cache.
constexpr qint64 writeBackStep = 8 * 1024 * 1024;
constexpr qint64 writeBackLag = 16 * 1024 * 1024;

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

QString writeFailureText(const QString &reason)
{
    return QStringLiteral("Scrittura del file non riuscita: ") + reason;
}

// Makes the written bytes durable and puts the file in place of the target
// in one step.
std::optional<QString> commit(const QString &partial, const QString &target)
{
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target);
    const int descriptor = ::open(from.constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fdatasync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        return writeFailureText(QString::fromLocal8Bit(std::strerror(error)));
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

DownloadStream::DownloadStream(TransferRequest request, TransferRelay *relay)
    : m_request(std::move(request))
    , m_relay(relay)
    , m_partialPath(partialPath(m_request.targetPath))
{
}

DownloadStream::~DownloadStream() = default;

void DownloadStream::start()
{
    QNetworkRequest networkRequest(m_request.url);
    for (const auto &[name, value] : m_request.headers)
        networkRequest.setRawHeader(name, value);
    // Panels redirect media between their own servers, from https to http too.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(maximumRedirects);

    m_network = std::make_unique<QNetworkAccessManager>();
    m_reply = m_network->get(networkRequest);
    m_reply->setReadBufferSize(readAheadBytes);
    connect(m_reply, &QNetworkReply::redirected, m_reply, &QNetworkReply::redirectAllowed);

    // One watchdog: first the connection limit, then, once the request is
    // out, the longest silence; every sign of life restarts it.
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setSingleShot(true);
    connect(m_watchdog.get(), &QTimer::timeout, this, &DownloadStream::onWatchdog);
    connect(m_reply, &QNetworkReply::requestSent, this, [this] { m_watchdog->start(m_request.limits.idle); });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_watchdog->start(m_request.limits.idle);
        onMetaData();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_watchdog->start(m_request.limits.idle);
        onChunk();
    });
    connect(m_reply, &QNetworkReply::finished, this, &DownloadStream::onFinished);
    m_watchdog->start(m_request.limits.connect);
    if (m_reply->isFinished())
        QMetaObject::invokeMethod(this, &DownloadStream::onFinished, Qt::QueuedConnection);
}

void DownloadStream::cancel()
{
    stop(QStringLiteral("Download annullato"));
}

void DownloadStream::stop(const QString &failure)
{
    if (m_failure || !m_reply)
        return;
    m_failure = failure;
    // A finished reply has nothing left to abort, but a failure to write its
    // last bytes still counts. Qt may still be inside the signal that brought
    // us here.
    if (!m_finished)
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void DownloadStream::onWatchdog()
{
    stop(m_reply->isRunning() && m_responded ? QStringLiteral("Tempo scaduto: il server non invia più dati")
                                             : QStringLiteral("Tempo scaduto: il server non risponde"));
}

// The final reply's status is known: a success opens the temporary file.
void DownloadStream::onMetaData()
{
    const int status = statusOf(m_reply);
    if (m_responded || status == 0 || isRedirectStatus(status))
        return;
    m_responded = true;
    m_status = status;
    m_length = announcedLength(m_reply);
    m_relay->respond(status, m_length);
    if (!isSuccessStatus(status)) {
        stop(httpStatusText(status));
        return;
    }
    m_file = std::make_unique<QFile>(m_partialPath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        stop(QStringLiteral("Impossibile creare il file: ") + m_file->errorString());
}

void DownloadStream::onChunk()
{
    if (!m_responded)
        onMetaData();
    if (m_failure || !m_file || !m_file->isOpen())
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_file->write(chunk) != chunk.size()) {
        stop(writeFailureText(m_file->errorString()));
        return;
    }
    m_received += chunk.size();
    if (m_received - m_writeBackStarted >= writeBackStep && !writeBack())
        return;
    m_relay->progress(m_received, m_length);
}

// Starts the write-back of what was written since the last step, then waits
// for the bytes more than writeBackLag behind and drops them from the page
// cache. Making the file durable at the end then has little left to do, a
// body of gigabytes does not push out of memory what other programs keep in
// the page cache, and the writer keeps reusing the same few pages instead of
// claiming fresh ones (on a virtual machine, fresh pages made the copy into
// the cache several times slower). False, with the transfer stopped, when the
// disk reports a failure.
bool DownloadStream::writeBack()
{
    const int descriptor = m_file->handle();
    ::sync_file_range(descriptor, m_writeBackStarted, m_received - m_writeBackStarted, SYNC_FILE_RANGE_WRITE);
    m_writeBackStarted = m_received;
    const qint64 settled = m_writeBackStarted - writeBackLag;
    if (settled <= m_dropped)
        return true;
    // The error a wait reports is not reported again by the final sync.
    if (::sync_file_range(descriptor, m_dropped, settled - m_dropped,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
        != 0) {
        stop(writeFailureText(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    ::posix_fadvise(descriptor, m_dropped, settled - m_dropped, POSIX_FADV_DONTNEED);
    m_dropped = settled;
    return true;
}

void DownloadStream::onFinished()
{
    if (m_finished)
        return;
    m_finished = true;
    m_watchdog->stop();
    if (!m_failure && m_reply->bytesAvailable() > 0)
        onChunk();
    std::optional<QString> failure = outcome();
    if (m_file)
        m_file->close();
    if (!failure)
        failure = commit(m_partialPath, m_request.targetPath);
    if (failure)
        QFile::remove(m_partialPath);
    // The reply is still inside its finished signal.
    QMetaObject::invokeMethod(
        this, [this, failure] { release(failure); }, Qt::QueuedConnection);
}

// Why the finished reply failed, if it did.
std::optional<QString> DownloadStream::outcome()
{
    if (m_failure)
        return m_failure;
    if (m_reply->error() != QNetworkReply::NoError)
        return m_responded && !isSuccessStatus(m_status) ? httpStatusText(m_status) : networkErrorText(m_reply);
    if (!m_responded)
        return httpStatusText(statusOf(m_reply));
    if (m_length >= 0 && m_received != m_length)
        return QStringLiteral("Download incompleto: ricevuti %1 byte su %2").arg(m_received).arg(m_length);
    return std::nullopt;
}

void DownloadStream::release(const std::optional<QString> &failure)
{
    m_watchdog.reset();
    m_file.reset();
    m_reply = nullptr;
    m_network.reset();
    m_relay->end(failure, m_received);
    thread()->quit();
}

} // namespace korvu::download
