// The libmpv core on its own, with no picture and no sound: opening media,
// the open's outcome matched to its own file, stopping, the request headers
// it sends and the engine lines it prints.
#include "platform/mpv_player.h"
#include "support/console_capture.h"
#include "support/test_support.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace korvu;
using korvu::test::await;

namespace {

// A port on which nothing listens: connections are refused at once.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Answers every request with 404 and keeps the request heads it received.
class HeadRecorder : public QObject
{
public:
    HeadRecorder()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffer += socket->readAll();
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    heads.append(QString::fromUtf8(m_buffer.left(m_buffer.indexOf("\r\n\r\n"))));
                    m_buffer.clear();
                    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QStringList heads;

private:
    QTcpServer m_server;
    QByteArray m_buffer;
};

} // namespace

class TestMpvPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_media.isValid());
        // Three seconds of 320x240 picture with sound, and one second of sound alone.
        const QStringList video { "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
            "sine=frequency=440", "-t", "3", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest",
            m_media.filePath("video.mp4") };
        const QStringList audio { "-f", "lavfi", "-i", "sine=frequency=440", "-t", "1", m_media.filePath("audio.wav") };
        for (const QStringList &arguments : { video, audio })
            QCOMPARE(
                QProcess::execute("ffmpeg", QStringList { "-hide_banner", "-loglevel", "error", "-y" } + arguments), 0);
    }

    void init() { m_player = std::make_unique<MpvPlayer>(MpvPlayer::Output::Null); }
    void cleanup() { m_player.reset(); }

    void opensAndReportsThePicture()
    {
        QSignalSpy playing(m_player.get(), &MpvPlayer::playingChanged);
        await(m_player->open(m_media.filePath("video.mp4"), {}));
        QVERIFY(m_player->hasMedia());
        QVERIFY(m_player->playing());
        QCOMPARE(playing.count(), 1);
        QTRY_COMPARE(m_player->videoWidth(), 320);
        QCOMPARE(m_player->videoHeight(), 240);
        QTRY_VERIFY(qAbs(m_player->durationMs() - 3000) <= 100);
        // The track list is a notice of its own, with no order to the others.
        QTRY_COMPARE(m_player->audioTracks().size(), 1);
        QCOMPARE(m_player->audioTrackId(), QStringLiteral("auto"));

        m_player->pause();
        QTRY_VERIFY(!m_player->playing());
        QCOMPARE(playing.count(), 2);
    }

    void theNextOpenPlaysAfterAPause()
    {
        await(m_player->open(m_media.filePath("video.mp4"), {}));
        m_player->pause();
        QTRY_VERIFY(!m_player->playing());
        await(m_player->open(m_media.filePath("audio.wav"), {}));
        QVERIFY(m_player->playing());
    }

    void soundAloneHasNoPicture()
    {
        await(m_player->open(m_media.filePath("audio.wav"), {}));
        QTRY_VERIFY(m_player->durationMs() > 0);
        QCOMPARE(m_player->videoWidth(), 0);
        QCOMPARE(m_player->videoHeight(), 0);
        // Ended by itself, it still holds its media until stopped.
        QTRY_VERIFY(!m_player->playing());
        QVERIFY(m_player->hasMedia());
        await(m_player->stop());
        QVERIFY(!m_player->hasMedia());
    }

    // The player the application makes uses the machine's sound output; a
    // machine without one (this one has no sound card) plays without sound,
    // and that is no error.
    void playsWithoutASoundCard()
    {
        MpvPlayer player(MpvPlayer::Output::Render);
        QSignalSpy errors(&player, &MpvPlayer::errorMessage);
        await(player.open(m_media.filePath("audio.wav"), {}));
        QVERIFY(player.hasMedia());
        QTRY_VERIFY(player.durationMs() > 0);
        QCOMPARE(errors.count(), 0);
    }

    void failedOpenThrowsAndReports_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("missing file") << m_media.filePath("missing.mp4");
        QTest::newRow("refused connection") << QStringLiteral("http://127.0.0.1:%1/movie/u/p/1.mp4").arg(closedPort());
        QTest::newRow("not media") << QStringLiteral(KORVU_SOURCE_DIR "/README.md");
    }

    void failedOpenThrowsAndReports()
    {
        QFETCH(QString, url);
        // A file that played before is replaced; the failure leaves nothing.
        await(m_player->open(m_media.filePath("audio.wav"), {}));
        QSignalSpy errors(m_player.get(), &MpvPlayer::errorMessage);
        QVERIFY_THROWS_EXCEPTION(MpvError, await(m_player->open(url, {})));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!m_player->playing());
        QVERIFY(!m_player->hasMedia());
    }

    // The failure of a replaced file belongs to its own open, never to the
    // open that replaced it.
    void newerOpenIsNotFailedByTheOlderFile()
    {
        QCoro::Task<> failing = m_player->open(QStringLiteral("http://127.0.0.1:%1/x.ts").arg(closedPort()), {});
        QCoro::Task<> loading = m_player->open(m_media.filePath("video.mp4"), {});
        QVERIFY_THROWS_EXCEPTION(MpvError, await(std::move(failing)));
        await(std::move(loading));
        QVERIFY(m_player->playing());
        QVERIFY(m_player->hasMedia());

        await(m_player->open(m_media.filePath("video.mp4"), {}));
        QVERIFY(m_player->playing());
        QTRY_COMPARE(m_player->videoWidth(), 320);
    }

    void stopUnloads()
    {
        await(m_player->open(m_media.filePath("video.mp4"), {}));
        QTRY_COMPARE(m_player->videoWidth(), 320);
        await(m_player->stop());
        QVERIFY(!m_player->hasMedia());
        QVERIFY(!m_player->playing());
        QCOMPARE(m_player->videoWidth(), 0);
        // Stopping an empty player is harmless.
        await(m_player->stop());
    }

    void seeksAndChangesRate()
    {
        await(m_player->open(m_media.filePath("video.mp4"), {}));
        m_player->pause();
        await(m_player->seekTo(2000));
        QTRY_VERIFY(qAbs(m_player->positionMs() - 2000) <= 200);
        QSignalSpy rateChanges(m_player.get(), &MpvPlayer::rateChanged);
        await(m_player->setRate(1.25));
        QCOMPARE(m_player->rate(), 1.25);
        QCOMPARE(rateChanges.count(), 1);
    }

    void sendsTheRequestHeaders()
    {
        HeadRecorder recorder;
        const MpvPlayer::Headers headers { { "User-Agent", "Agent/1.0 (test)" }, { "Referer", "http://panel:8080/" },
            { "X-Extra", "yes" } };
        QVERIFY_THROWS_EXCEPTION(MpvError, await(m_player->open(recorder.url("/movie/u/p/1.mp4"), headers)));
        QVERIFY(!recorder.heads.isEmpty());
        const QString head = recorder.heads.first();
        QVERIFY2(head.contains("\r\nUser-Agent: Agent/1.0 (test)\r\n"), qPrintable(head));
        QVERIFY2(head.contains("\r\nReferer: http://panel:8080/\r\n"), qPrintable(head));
        QVERIFY2(head.contains("\r\nX-Extra: yes"), qPrintable(head));

        // Headers are per open: the next one without a referrer sends none.
        recorder.heads.clear();
        const MpvPlayer::Headers agentOnly { { "User-Agent", "Other/2.0" } };
        QVERIFY_THROWS_EXCEPTION(MpvError, await(m_player->open(recorder.url("/live/u/p/2.ts"), agentOnly)));
        QVERIFY(!recorder.heads.isEmpty());
        QVERIFY(recorder.heads.first().contains("\r\nUser-Agent: Other/2.0"));
        QVERIFY2(!recorder.heads.first().contains("Referer"), qPrintable(recorder.heads.first()));
        QVERIFY(!recorder.heads.first().contains("X-Extra"));
    }

    void engineLinesHideThePassword()
    {
        std::optional<test::ConsoleCapture> console(std::in_place);
        const QString url
            = QStringLiteral("http://127.0.0.1:%1/movie/demo/s3cret-pw/7.mp4?password=s3cret-pw").arg(closedPort());
        QVERIFY_THROWS_EXCEPTION(MpvError, await(m_player->open(url, {})));
        const QStringList consoleLines = console->lines();
        console.reset();
        QVERIFY(!consoleLines.isEmpty());
        QVERIFY2(consoleLines.join('\n').contains("/movie/demo/***/7.mp4?password=***"),
            qPrintable(consoleLines.join('\n')));
        for (const QString &line : std::as_const(consoleLines))
            QVERIFY2(!line.contains("s3cret"), qPrintable(line));
    }

private:
    QTemporaryDir m_media;
    std::unique_ptr<MpvPlayer> m_player;
};

QTEST_GUILESS_MAIN(TestMpvPlayer)
#include "test_mpv_player.moc"
