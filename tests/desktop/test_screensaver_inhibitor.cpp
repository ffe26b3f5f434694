// The screen saver stays off while video plays: against a small stand-in of
// the desktop's org.freedesktop.ScreenSaver service on the test's private
// session bus, with the real engine playing a short clip without picture or
// sound.
#include "desktop/screensaver_inhibitor.h"
#include "platform/mpv_player.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace korvu;
using korvu::test::await;

namespace {

// The desktop's screen saver, as far as inhibitions go: it hands out cookies
// and counts the inhibitions still held.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QSet<uint> held;
    QStringList reasons;
    // While set, Inhibit answers only when answerHeld() is called.
    bool holdAnswers = false;
    // Each call held back with the cookie it is to get.
    QList<std::pair<QDBusMessage, uint>> unanswered;

    void answerHeld(QDBusConnection bus)
    {
        for (const auto &[call, cookie] : std::as_const(unanswered))
            bus.send(call.createReply(QVariant::fromValue(cookie)));
        unanswered.clear();
    }

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        reasons.append(application + u'|' + reason);
        held.insert(++m_lastCookie);
        if (holdAnswers) {
            setDelayedReply(true);
            unanswered.append({ message(), m_lastCookie });
        }
        return m_lastCookie;
    }
    void UnInhibit(uint cookie) { held.remove(cookie); }

private:
    uint m_lastCookie = 0;
};

QStringList consoleLines;

void collectConsole(QtMsgType, const QMessageLogContext &, const QString &message)
{
    consoleLines.append(message);
}

} // namespace

class TestScreenSaverInhibitor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_media;
    QString m_clip;
    // The service lives on a connection of its own, as it would in another process.
    QDBusConnection m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "screensaver");
    FakeScreenSaver m_service;

    void serve()
    {
        QVERIFY(
            m_serviceBus.registerObject("/org/freedesktop/ScreenSaver", &m_service, QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceBus.registerService("org.freedesktop.ScreenSaver"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_clip = m_media.filePath("clip.mp4");
        // Long enough to be still playing through the whole test.
        QCOMPARE(QProcess::execute("ffmpeg",
                     { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                         "-t", "60", "-c:v", "mpeg4", m_clip }),
            0);
    }

    void withoutServiceSaysSoOnce()
    {
        consoleLines.clear();
        qInstallMessageHandler(collectConsole);
        MpvPlayer player(MpvPlayer::Output::Null);
        ScreenSaverInhibitor inhibitor(player);
        await(player.open(m_clip, {}));
        QTRY_VERIFY(player.videoWidth() > 0);
        QTRY_COMPARE(consoleLines.filter("Screen saver inhibition unavailable").size(), 1);
        player.pause();
        QTRY_VERIFY(!player.playing());
        player.play();
        QTRY_VERIFY(player.playing());
        await(player.stop());
        QTest::qWait(100);
        qInstallMessageHandler(nullptr);
        QCOMPARE(consoleLines.filter("Screen saver inhibition unavailable").size(), 1);
    }

    void heldWhilePlaying()
    {
        serve();
        MpvPlayer player(MpvPlayer::Output::Null);
        {
            ScreenSaverInhibitor inhibitor(player);
            QVERIFY(m_service.held.isEmpty());
            await(player.open(m_clip, {}));
            QTRY_COMPARE(m_service.held.size(), 1);
            QCOMPARE(m_service.reasons.constLast(), "Korvu IPTV|Riproduzione video");

            player.pause();
            QTRY_VERIFY(m_service.held.isEmpty());
            player.play();
            QTRY_COMPARE(m_service.held.size(), 1);
            await(player.stop());
            QTRY_VERIFY(m_service.held.isEmpty());

            // Going away while playing gives the inhibition back.
            await(player.open(m_clip, {}));
            QTRY_COMPARE(m_service.held.size(), 1);
        }
        QTRY_VERIFY(m_service.held.isEmpty());
        QCOMPARE(m_service.reasons.size(), 3);
    }

    void pausedBeforeTheServiceAnswersReleases()
    {
        MpvPlayer player(MpvPlayer::Output::Null);
        ScreenSaverInhibitor inhibitor(player);
        m_service.holdAnswers = true;
        await(player.open(m_clip, {}));
        QTRY_COMPARE(m_service.unanswered.size(), 1);
        player.pause();
        QTRY_VERIFY(!player.playing());
        m_service.holdAnswers = false;
        m_service.answerHeld(m_serviceBus);
        QTRY_VERIFY(m_service.held.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScreenSaverInhibitor)
#include "test_screensaver_inhibitor.moc"
