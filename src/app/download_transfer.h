#pragma once

#include "platform/http_get.h"

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <stdexcept>

class QObject;

// One HTTP GET whose body is streamed to a file, chunk by chunk, so that a
// body of gigabytes never sits in memory. The transfer runs on a thread of
// its own with a network manager of its own; the caller's thread only hears
// how it goes. The body goes to a temporary file
// beside the target, which replaces the target only once the whole body has
// arrived: the target never holds a partial file, and a failed attempt
// leaves an earlier complete file of that name as it was.
namespace korvu::download {

struct TransferLimits
{
    // Until the request is on its way (name lookup, connection, TLS).
    std::chrono::milliseconds connect { std::chrono::seconds(20) };
    // Longest silence of the server once the request is sent.
    std::chrono::milliseconds idle { std::chrono::seconds(60) };
};

struct TransferRequest
{
    QUrl url;
    http::Headers headers;
    QString targetPath;
    TransferLimits limits;
};

// Called on the caller's thread while the transfer runs.
struct TransferObserver
{
    // Once, with the final reply's status and announced length (-1 when none).
    std::function<void(int status, qint64 length)> response;
    // With the bytes received so far: after the first chunk written, then a
    // few times a second at most while chunks arrive.
    std::function<void(qint64 received, qint64 length)> progress;
};

// A failed transfer; the text is for the user and holds no credentials.
class TransferError : public std::runtime_error
{
public:
    explicit TransferError(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

// Completes with the number of bytes written once the target holds the
// whole body; throws TransferError otherwise (HTTP status outside 200-299,
// network or TLS failure, time-out, write failure), after removing the
// temporary file. When `owner` is destroyed first, its destruction stops the
// transfer and waits until the temporary file is removed; the task fails
// when the caller's event loop next runs.
QCoro::Task<qint64> fetchToFile(QObject *owner, TransferRequest request, TransferObserver observer);

} // namespace korvu::download
