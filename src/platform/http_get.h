#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>
#include <utility>

class QNetworkAccessManager;

// One HTTP GET read in full, with a deadline over the whole exchange
// (connecting, status, headers and body) and at most five redirects, each to
// an http or https address (from https to plain http too).
namespace korvu::http {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// The largest body a request takes by default: far above any sane provider
// catalogue, far below what would exhaust the memory of the machine.
inline constexpr qint64 defaultMaximumBodyBytes = qint64(1) << 30;

struct GetRequest
{
    QUrl url;
    Headers headers;
    std::chrono::milliseconds deadline;
    // A longer body (announced or received) ends the exchange with TooLarge.
    qint64 maximumBodyBytes = defaultMaximumBodyBytes;
};

struct GetReply
{
    int status = 0;
    QByteArray contentType;
    // The whole body; left empty when the status is outside 200-299, whose
    // body is not read at all.
    QByteArray body;

    bool succeeded() const { return status >= 200 && status <= 299; }
};

// An exchange that ended before a complete reply was in hand. The description
// never holds a URL query, where credentials travel.
class ExchangeError : public std::runtime_error
{
public:
    enum class Kind { TimedOut, Network, TooLarge };
    ExchangeError(Kind kind, const QString &description);
    Kind kind() const { return m_kind; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

// Sends the request and reads the reply. A status outside 200-299 is a reply,
// not an error; failures to get any reply throw ExchangeError.
QCoro::Task<GetReply> get(QPointer<QNetworkAccessManager> network, GetRequest request);

// `text` with the query part of every URL in it removed.
QString withoutUrlQueries(QString text);

} // namespace korvu::http
