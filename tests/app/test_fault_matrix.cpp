#include "platform/http_get.h"
#include "support/demo_panel_process.h"
#include "support/shell_fixture.h"

#include <QFile>
#include <QNetworkAccessManager>

using namespace korvu;
using korvu::test::await;
using korvu::test::DemoPanelProcess;
using korvu::test::ShellFixture;

namespace {

const QString moviesLoaded = QStringLiteral("Film caricati (");

// The most memory the process has held so far (resident set high-water mark).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// Every fault the demo panel can inject, on the movie list of a catalogue
// load: the user sees the exact text, what loaded before and after the
// failing step stays, and a reply of any size keeps memory bounded.
class FaultMatrixTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoPanelProcess> panel;
    qsizetype liveCount = 0;
    qsizetype seriesCount = 0;

    // Saves a demo profile on `server` through the settings form, which loads its catalogue.
    KorvuNativeShell &loadCatalog(ShellFixture &fixture, const QString &server)
    {
        KorvuNativeShell &shell = fixture.start();
        shell.titleField()->setText(QStringLiteral("Guasti"));
        shell.serverField()->setText(server);
        shell.userField()->setText(QStringLiteral("demo"));
        shell.passField()->setText(QStringLiteral("demo-pass"));
        await(shell.saveAndLoadProfileTask(), 300000);
        return shell;
    }

    // The movie list's reply under `fault` as the client receives it.
    QByteArray movieReply(const QString &fault)
    {
        QNetworkAccessManager network;
        const QUrl url(panel->faultUrl(fault)
            + QStringLiteral("/player_api.php?username=demo&password=demo-pass&action=get_vod_streams"));
        return await(http::get(&network, http::GetRequest { url, {}, std::chrono::seconds(60) })).body;
    }

private Q_SLOTS:
    void initTestCase()
    {
        panel = std::make_unique<DemoPanelProcess>();
        ShellFixture fixture;
        KorvuNativeShell &shell = loadCatalog(fixture, panel->baseUrl());
        liveCount = shell.liveChannels().size();
        seriesCount = shell.series().size();
        QVERIFY(liveCount > 0 && seriesCount > 0 && !shell.movies().isEmpty());
    }

    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<double>("timeScale");
        QTest::addColumn<QString>("error"); // after "Film non caricati: "; empty: the charset error

        const QString html = QStringLiteral(
            "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad "
            "Gateway</h1></center><hr><center>nginx</center></body></html>");
        QTest::newRow("time-out") << "delay=5" << 0.02 << "get_vod_streams timed out after 150s: 127.0.0.1";
        QTest::newRow("one byte a second") << "drip=1" << 0.02 << "get_vod_streams timed out after 150s: 127.0.0.1";
        QTest::newRow("reset mid-body") << "reset=1" << 1.0 << "get_vod_streams network error: Connection closed";
        QTest::newRow("truncated body") << "truncate=1" << 1.0 << "get_vod_streams network error: Connection closed";
        QTest::newRow("redirect loop") << "redirect=6" << 1.0 << "get_vod_streams network error: Too many redirects";
        for (const char *status : { "status=404", "status=500", "status=503", "ratelimit=1" }) {
            const QString code = QLatin1String(status) == QLatin1String("ratelimit=1")
                ? QStringLiteral("429")
                : QString::fromLatin1(status).mid(7);
            QTest::newRow(status) << status << 1.0
                                  << QStringLiteral(
                                         "get_vod_streams HTTP %1: 127.0.0.1/fault/%2,action=get_vod_streams/"
                                         "player_api.php")
                                         .arg(code, QLatin1String(status));
        }
        QTest::newRow("HTML page with 200") << "body=html" << 1.0 << "get_vod_streams invalid JSON: " + html.left(120);
        QTest::newRow("Latin-1 sent as UTF-8") << "body=latin1-nocharset" << 1.0 << ""; // worked out from the reply
        QTest::newRow("reply over the limit")
            << "pad=1100" << 1.0 << "get_vod_streams risposta troppo grande (oltre 1024 MiB)";
    }

    void faults()
    {
        QFETCH(QString, fault);
        QFETCH(double, timeScale);
        QFETCH(QString, error);
        if (error.isEmpty()) {
            // The first byte a strict UTF-8 reading refuses.
            const QByteArray body = movieReply(QStringLiteral("body=latin1-nocharset"));
            const auto at = std::find_if(body.cbegin(), body.cend(), [](char c) { return c & 0x80; }) - body.cbegin();
            QVERIFY(at < body.size());
            error = QString::asprintf("Invalid UTF-8 byte 0x%02X at offset %lld", quint8(body.at(at)), qint64(at));
        }
        ShellFixture fixture;
        fixture.clock->setTimeScale(timeScale);
        KorvuNativeShell &shell
            = loadCatalog(fixture, panel->faultUrl(fault + QStringLiteral(",action=get_vod_streams")));

        const QString expected
            = QStringLiteral("Film non caricati: ") + error + QStringLiteral(". Live: %1").arg(liveCount);
        QVERIFY2(fixture.statusLog.contains(expected), qPrintable(fixture.statusLog.join(QStringLiteral("\n"))));
        QVERIFY(!shell.catalogLoading());
        // What loaded before the failing step, and what loads after it, stays.
        QCOMPARE(shell.liveChannels().size(), liveCount);
        QCOMPARE(shell.series().size(), seriesCount);
        QVERIFY(shell.movies().isEmpty());
        QCOMPARE(shell.statusMessage(),
            QStringLiteral("Caricati %1 canali, 0 film e %2 serie.").arg(liveCount).arg(seriesCount));
        QVERIFY(!fixture.statusLog.join(QLatin1Char('\n')).contains(QStringLiteral("demo-pass")));
    }

    // A reply over the limit is refused before its body is read; one of
    // several hundred megabytes below it is held once, not copied or queued twice.
    void largeRepliesKeepMemoryBounded()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer keeps freed memory aside, so the process's peak says nothing here");
#endif
        constexpr qint64 mebibyte = 1 << 20;
        const qint64 before = peakResidentBytes();
        QVERIFY(before > 0);
        {
            ShellFixture fixture;
            fixture.clock->setTimeScale(1.0);
            KorvuNativeShell &shell
                = loadCatalog(fixture, panel->faultUrl(QStringLiteral("pad=1100,action=get_vod_streams")));
            QVERIFY(shell.movies().isEmpty());
        }
        const qint64 refused = peakResidentBytes();
        QVERIFY2(refused - before < 64 * mebibyte, qPrintable(QString::number((refused - before) / mebibyte)));

        ShellFixture fixture;
        fixture.clock->setTimeScale(1.0);
        KorvuNativeShell &shell
            = loadCatalog(fixture, panel->faultUrl(QStringLiteral("pad=300,action=get_vod_streams")));
        QVERIFY(std::any_of(fixture.statusLog.cbegin(), fixture.statusLog.cend(),
            [](const QString &text) { return text.startsWith(moviesLoaded); }));
        QVERIFY(!shell.movies().isEmpty());
        const qint64 grown = peakResidentBytes() - refused;
        qInfo("peak resident growth for a 300 MiB reply: %lld MiB", grown / mebibyte);
        // Held once: the network layer must not queue the body a second time.
        QVERIFY2(grown < 450 * mebibyte, qPrintable(QString::number(grown / mebibyte)));
    }
};

QTEST_GUILESS_MAIN(FaultMatrixTest)
#include "test_fault_matrix.moc"
