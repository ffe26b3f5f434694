#include "platform/http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace korvu::http {

namespace {

constexpr int maximumRedirects = 5;

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Why the reply was stopped by us rather than by the peer or the network.
struct Stop
{
    bool timedOut = false;
    bool atErrorStatus = false;
};

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

bool isRedirectStatus(int status)
{
    return status >= 300 && status <= 399;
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
    if (!network)
        throw ExchangeError(ExchangeError::Kind::Network, QStringLiteral("no network access"));

    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setMaximumRedirectsAllowed(maximumRedirects);

    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(networkRequest));
    auto stop = std::make_shared<Stop>();

    // The timer belongs to the reply: it may fire while this coroutine is
    // being resumed from inside abort(), so it must outlive this frame.
    auto *deadline = new QTimer(reply.get());
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply.get(), [stop, replyPtr = reply.get()] {
        stop->timedOut = true;
        replyPtr->abort();
    });
    // An error status ends the exchange at once: its body is of no use. The
    // abort is queued because Qt still reports the status after this signal.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [stop, replyPtr = reply.get()] {
        const int status = statusOf(replyPtr);
        if (status != 0 && !isSuccessStatus(status) && !isRedirectStatus(status)) {
            stop->atErrorStatus = true;
            QMetaObject::invokeMethod(replyPtr, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });
    // The body is read as it arrives into one buffer, sized from the reply's
    // length when it gives one: a document of a hundred megabytes is then held
    // once, not once in the reply's chunks and again when they are joined.
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [body, replyPtr = reply.get()] {
        if (!isSuccessStatus(statusOf(replyPtr)))
            return;
        if (body->isEmpty()) {
            const qint64 length = replyPtr->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (length > 0)
                body->reserve(length);
        }
        body->append(replyPtr->readAll());
    });
    deadline->start(request.deadline);

    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();
    deadline->stop();

    if (stop->timedOut)
        throw ExchangeError(ExchangeError::Kind::TimedOut, QStringLiteral("timed out"));

    GetReply result;
    result.status = statusOf(reply.get());
    result.contentType = reply->rawHeader("Content-Type");
    const bool gotReply = stop->atErrorStatus || (result.status != 0 && reportsHttpStatus(reply->error()));
    if (!gotReply)
        throw ExchangeError(ExchangeError::Kind::Network, reply->errorString());
    if (result.succeeded()) {
        body->append(reply->readAll());
        result.body = std::move(*body);
    }
    co_return result;
}

} // namespace korvu::http
