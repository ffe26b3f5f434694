#pragma once

#include "app/download_transfer.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace korvu::download {

class TransferRelay;

// One transfer on a thread of its own: the request, the reply, the writes to
// the temporary file and putting it in place all happen there, so a fast
// server is read at the pace of the disk and not of the user interface's
// event loop. Made on the waiting thread and moved to the transfer's thread
// before it starts; deleted on the waiting thread once that thread has ended.
// Everything it makes while it runs (its own network manager among them) is
// made and released on the transfer's thread.
class DownloadStream : public QObject
{
    Q_OBJECT
public:
    // `relay` outlives the transfer's thread.
    DownloadStream(TransferRequest request, TransferRelay *relay);
    ~DownloadStream() override;

    // On the transfer's thread. Once the transfer has ended, the relay has
    // its end report and the thread's event loop quits.
    void start();
    // On the transfer's thread: ends a running transfer as failed, removing
    // the temporary file.
    void cancel();

private:
    void stop(const QString &failure);
    void onMetaData();
    void onChunk();
    void onWatchdog();
    void onFinished();
    std::optional<QString> outcome();
    bool writeBack();
    void release(const std::optional<QString> &failure);

    TransferRequest m_request;
    TransferRelay *m_relay;
    QString m_partialPath;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // A child of m_network, released with it.
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<QTimer> m_watchdog;
    std::unique_ptr<QFile> m_file;
    int m_status = 0;
    qint64 m_length = -1;
    qint64 m_received = 0;
    // Bytes whose write-back has started, and bytes known to be on the disk
    // and dropped from the page cache.
    qint64 m_writeBackStarted = 0;
    qint64 m_dropped = 0;
    bool m_responded = false;
    bool m_finished = false;
    // Why we stopped the reply ourselves, when we did.
    std::optional<QString> m_failure;
};

} // namespace korvu::download
