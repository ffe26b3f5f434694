// What a transfer on its own thread tells the thread that waits for it: a
// burst of chunks becomes one progress report with the latest count, and no
// report comes after the end.
#include "app/download_relay.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace korvu;
using download::TransferRelay;

class DownloadRelayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBurstOfChunksIsOneReportWithTheLatestCount()
    {
        constexpr qint64 length = 1000 * 1024;
        QList<std::pair<qint64, qint64>> responses;
        QList<std::pair<qint64, qint64>> reports;
        TransferRelay relay({
            .response =
                [&](int status, qint64 announced) {
                    responses.append({ status, announced });
                },
            .progress =
                [&](qint64 received, qint64 announced) {
                    reports.append({ received, announced });
                },
        });
        QSignalSpy ended(&relay, &TransferRelay::ended);

        std::thread transfer([&] {
            relay.respond(200, length);
            for (qint64 received = 1024; received <= length; received += 1024)
                relay.progress(received, length);
            relay.end(std::nullopt, length);
        });
        transfer.join();
        QVERIFY(reports.isEmpty()); // nothing runs on the transfer's thread

        QVERIFY(ended.wait());
        QCOMPARE(responses, (QList<std::pair<qint64, qint64>> { { 200, length } }));
        QCOMPARE(reports, (QList<std::pair<qint64, qint64>> { { length, length } }));
        QCOMPARE(relay.failure(), std::nullopt);
        QCOMPARE(relay.received(), length);
    }
};

QTEST_GUILESS_MAIN(DownloadRelayTest)
#include "test_download_relay.moc"
