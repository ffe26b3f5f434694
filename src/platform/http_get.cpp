#include "platform/http_get.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace korvu::http {

namespace {

constexpr int maximumRedirects = 5;
constexpr qint64 readAheadBytes = 2 << 20;

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Why the reply was stopped by us rather than by the peer or the network.
struct Stop
{
    bool timedOut = false;
    bool atErrorStatus = false;
    bool tooLarge = false;
    // A slice of the body is queued to be read at the next turn of the loop.
    bool slicePending = false;
    // The exchange has taken the body: a slice still queued reads nothing.
    bool bodyTaken = false;
};

// The most of a body copied out in one turn of the event loop: a fast
// download then never holds the UI thread for more than a few milliseconds.
constexpr qint64 sliceBytes = qint64(1) << 20;

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

bool isRedirectStatus(int status)
{
    return status >= 300 && status <= 399;
}

// Redirects that name another address for the same GET; 300 and 304 do not.
bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors by which Qt reports an HTTP status rather than a failed exchange.
bool reportsHttpStatus(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether a reply that reports success holds less than the length it
// announced. A connection reset while the body is on its way can end the
// reply without an error: the bytes the peer sent before the reset are
// dropped by the system, and the reply looks complete but short. (A coded
// body's announced length is that of the coded bytes, so it says nothing.)
bool isCutShort(const QNetworkReply *reply, qint64 received)
{
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && reply->rawHeader("Content-Encoding").isEmpty() && received < announced;
}

ExchangeError tooLargeError(qint64 maximumBytes)
{
    return ExchangeError(ExchangeError::Kind::TooLarge, QStringLiteral("body longer than %1 bytes").arg(maximumBytes));
}

// One request and its reply, without following a redirect.
struct Hop
{
    GetReply reply;
    // Where a redirect reply points, resolved against the request's URL.
    std::optional<QUrl> location;
};

// Reads at most `most` bytes of what the reply holds straight onto the end
// of `body`, without the intermediate buffer of readAll, which was fresh
// memory at every call. A body of unknown length grows by doubling, up to
// the limit.
void appendAvailable(QByteArray &body, QIODevice &reply, qint64 maximumBytes, qint64 most)
{
    const qint64 available = std::min(reply.bytesAvailable(), most);
    if (available <= 0)
        return;
    const qsizetype start = body.size();
    if (start + available > body.capacity())
        body.reserve(
            std::min(std::max(start + available, body.capacity() * 2), std::max(maximumBytes, start + available)));
    body.resize(start + available);
    const qint64 read = reply.read(body.data() + start, available);
    body.resize(start + std::max<qint64>(read, 0));
}

QCoro::Task<Hop> exchange(
    QNetworkAccessManager *network, QUrl url, Headers headers, QDeadlineTimer deadline, qint64 maximumBytes)
{
    QNetworkRequest networkRequest(url);
    for (const auto &[name, value] : headers)
        networkRequest.setRawHeader(name, value);
    // Redirects are followed by `get`, so that one from https to plain http
    // (common with panels behind a TLS front) is not refused.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(networkRequest));
    // Qt's network thread reads no further ahead than this: left unbounded it
    // queues a large body a second time while this thread copies it out. Its
    // buffers stay resident after the body is read, on top of the body: 2 MiB
    // downloads a large guide as fast as 8 MiB did, and adds a quarter of it.
    reply->setReadBufferSize(readAheadBytes);
    auto stop = std::make_shared<Stop>();

    // The timer belongs to the reply: it may fire while this coroutine is
    // being resumed from inside abort(), so it must outlive this frame.
    auto *timer = new QTimer(reply.get());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply.get(), [stop, replyPtr = reply.get()] {
        stop->timedOut = true;
        replyPtr->abort();
    });
    // An error status ends the exchange at once: its body is of no use. So
    // does a body announced longer than the request takes, before any of it
    // is read. The abort is queued because Qt still reports the status after
    // this signal.
    QObject::connect(
        reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [stop, maximumBytes, replyPtr = reply.get()] {
            const int status = statusOf(replyPtr);
            if (status != 0 && !isSuccessStatus(status) && !isRedirectStatus(status))
                stop->atErrorStatus = true;
            else if (isSuccessStatus(status)
                && replyPtr->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maximumBytes)
                stop->tooLarge = true;
            else
                return;
            QMetaObject::invokeMethod(replyPtr, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    // The body is read as it arrives into one buffer, sized from the reply's
    // length when it gives one: a document of a hundred megabytes is then held
    // once, not once in the reply's chunks and again when they are joined.
    // A body without a length, or longer than announced, is stopped at the
    // limit. What arrived is read a slice at a time; the rest waits for the
    // next turn of the loop, so that timers and input are served in between.
    // The buffer is not offered huge pages: where the kernel compacts memory
    // to find one at the first touch, those faults stopped this thread for
    // longer than the copy (a guide of 134 MB took 230 ms instead of 95).
    auto body = std::make_shared<QByteArray>();
    auto readSlice = std::make_shared<std::function<void()>>();
    *readSlice = [body, stop, maximumBytes, replyPtr = reply.get(), next = std::weak_ptr(readSlice)] {
        stop->slicePending = false;
        if (!isSuccessStatus(statusOf(replyPtr)) || stop->tooLarge || stop->bodyTaken)
            return;
        if (body->isEmpty()) {
            const qint64 length = replyPtr->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (length > 0 && length <= maximumBytes)
                body->reserve(length);
        }
        if (body->size() + replyPtr->bytesAvailable() > maximumBytes) {
            stop->tooLarge = true;
            QMetaObject::invokeMethod(replyPtr, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        appendAvailable(*body, *replyPtr, maximumBytes, sliceBytes);
        if (replyPtr->bytesAvailable() > 0) {
            stop->slicePending = true;
            QMetaObject::invokeMethod(
                replyPtr,
                [next] {
                    if (const auto read = next.lock())
                        (*read)();
                },
                Qt::QueuedConnection);
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [readSlice, stop] {
        if (!stop->slicePending)
            (*readSlice)();
    });
    timer->start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));

    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();
    timer->stop();

    if (stop->timedOut)
        throw ExchangeError(ExchangeError::Kind::TimedOut, QStringLiteral("timed out"));
    if (stop->tooLarge)
        throw tooLargeError(maximumBytes);

    Hop hop;
    hop.reply.status = statusOf(reply.get());
    hop.reply.contentType = reply->rawHeader("Content-Type");
    const bool gotReply = stop->atErrorStatus || (hop.reply.status != 0 && reportsHttpStatus(reply->error()));
    if (!gotReply)
        throw ExchangeError(ExchangeError::Kind::Network, reply->errorString());
    if (hop.reply.succeeded()) {
        if (body->size() + reply->bytesAvailable() > maximumBytes)
            throw tooLargeError(maximumBytes);
        // What is left after the end, a slice per turn of the loop too. The
        // reply goes with its network manager, which may close meanwhile.
        const QPointer<QNetworkReply> open(reply.get());
        while (reply->bytesAvailable() > 0) {
            appendAvailable(*body, *reply, maximumBytes, sliceBytes);
            if (reply->bytesAvailable() == 0)
                break;
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!open) {
                (void)reply.release();
                throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("Connection closed"));
            }
        }
        if (isCutShort(reply.get(), body->size()))
            throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("Connection closed"));
        stop->bodyTaken = true;
        hop.reply.body = std::move(*body);
    }
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (isFollowedRedirect(hop.reply.status) && target.isValid())
        hop.location = url.resolved(target);
    co_return hop;
}

} // namespace

ExchangeError::ExchangeError(Kind kind, const QString &description)
    : std::runtime_error(withoutUrlQueries(description).toStdString())
    , m_kind(kind)
{
}

QString withoutUrlQueries(QString text)
{
    static const QRegularExpression urlQuery(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^\s?#"']*)\?[^\s#"']*)"));
    return text.replace(urlQuery, QStringLiteral("\\1"));
}

QCoro::Task<GetReply> get(QPointer<QNetworkAccessManager> network, GetRequest request)
{
    // One deadline for the whole chain of redirects.
    const QDeadlineTimer deadline(request.deadline);
    QUrl url = request.url;
    for (int redirects = 0;; ++redirects) {
        if (!network)
            throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("no network access"));
        Hop hop = co_await exchange(network.data(), url, request.headers, deadline, request.maximumBodyBytes);
        if (!hop.location)
            co_return std::move(hop.reply);
        if (redirects == maximumRedirects)
            throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("Too many redirects"));
        // A panel's reply must not turn the request into a read of a local
        // file or of any other kind of address.
        const QString scheme = hop.location->scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("Redirect to an unsupported address"));
        if (deadline.hasExpired())
            throw ExchangeError(ExchangeError::Kind::TimedOut, QStringLiteral("timed out"));
        url = *hop.location;
    }
}

} // namespace korvu::http
