// The screen saver stays off while video plays: against a small stand-in of
// the desktop's org.freedesktop.ScreenSaver service on the test's private
// session bus, with the real engine playing a short clip without picture or
// sound.
#include "desktop/screensaver_inhibitor.h"
#include "platform/mpv_player.h"
#include "support/console_capture.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace korvu;
using korvu::test::await;

namespace {

// The desktop's screen saver, as far as inhibitions go: it hands out cookies
// and counts the inhibitions still held. It runs on a thread of its own, as
// it would in another process, so the player's side may block on it; the
// test reads and steers it through the locked members below.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    qsizetype heldCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_held.size();
    }
    qsizetype unansweredCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_unanswered.size();
    }
    QStringList reasons() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reasons;
    }
    // While set, Inhibit answers only when answerHeld() is called.
    void holdAnswers(bool hold)
    {
        QMutexLocker lock(&m_mutex);
        m_holdAnswers = hold;
    }
    void answerHeld(QDBusConnection bus)
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &[call, cookie] : std::as_const(m_unanswered))
            bus.send(call.createReply(QVariant::fromValue(cookie)));
        m_unanswered.clear();
    }

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        QMutexLocker lock(&m_mutex);
        m_reasons.append(application + u'|' + reason);
        m_held.insert(++m_lastCookie);
        if (m_holdAnswers) {
            setDelayedReply(true);
            m_unanswered.append({ message(), m_lastCookie });
        }
        return m_lastCookie;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&m_mutex);
        m_held.remove(cookie);
    }

private:
    mutable QMutex m_mutex;
    QSet<uint> m_held;
    QStringList m_reasons;
    bool m_holdAnswers = false;
    // Each call held back with the cookie it is to get.
    QList<std::pair<QDBusMessage, uint>> m_unanswered;
    uint m_lastCookie = 0;
};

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
    QThread m_serviceThread;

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
        m_service.moveToThread(&m_serviceThread);
        m_serviceThread.start();
        m_clip = m_media.filePath("clip.mp4");
        // Long enough to be still playing through the whole test.
        QCOMPARE(QProcess::execute("ffmpeg",
                     { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                         "-t", "60", "-c:v", "mpeg4", m_clip }),
            0);
    }

    void cleanupTestCase()
    {
        m_serviceThread.quit();
        m_serviceThread.wait();
    }

    void withoutServiceSaysSoOnce()
    {
        const test::ConsoleCapture console;
        MpvPlayer player(MpvPlayer::Output::Null);
        ScreenSaverInhibitor inhibitor(player);
        await(player.open(m_clip, {}));
        QTRY_VERIFY(player.videoWidth() > 0);
        QTRY_COMPARE(console.lines().filter("Screen saver inhibition unavailable").size(), 1);
        player.pause();
        QTRY_VERIFY(!player.playing());
        player.play();
        QTRY_VERIFY(player.playing());
        await(player.stop());
        QTest::qWait(100);
        QCOMPARE(console.lines().filter("Screen saver inhibition unavailable").size(), 1);
    }

    void heldWhilePlaying()
    {
        serve();
        MpvPlayer player(MpvPlayer::Output::Null);
        {
            ScreenSaverInhibitor inhibitor(player);
            QVERIFY(m_service.heldCount() == 0);
            await(player.open(m_clip, {}));
            QTRY_COMPARE(m_service.heldCount(), 1);
            QCOMPARE(m_service.reasons().constLast(), "Korvu IPTV|Riproduzione video");

            player.pause();
            QTRY_VERIFY(m_service.heldCount() == 0);
            player.play();
            QTRY_COMPARE(m_service.heldCount(), 1);
            await(player.stop());
            QTRY_VERIFY(m_service.heldCount() == 0);

            // Going away while playing gives the inhibition back.
            await(player.open(m_clip, {}));
            QTRY_COMPARE(m_service.heldCount(), 1);
        }
        QTRY_VERIFY(m_service.heldCount() == 0);
        QCOMPARE(m_service.reasons().size(), 3);
    }

    void pausedBeforeTheServiceAnswersReleases()
    {
        MpvPlayer player(MpvPlayer::Output::Null);
        ScreenSaverInhibitor inhibitor(player);
        m_service.holdAnswers(true);
        await(player.open(m_clip, {}));
        QTRY_COMPARE(m_service.unansweredCount(), 1);
        player.pause();
        QTRY_VERIFY(!player.playing());
        m_service.holdAnswers(false);
        m_service.answerHeld(m_serviceBus);
        QTRY_VERIFY(m_service.heldCount() == 0);
    }

    void goneBeforeTheServiceAnswersGivesItBack()
    {
        MpvPlayer player(MpvPlayer::Output::Null);
        auto inhibitor = std::make_unique<ScreenSaverInhibitor>(player);
        m_service.holdAnswers(true);
        await(player.open(m_clip, {}));
        QTRY_COMPARE(m_service.unansweredCount(), 1);
        m_service.holdAnswers(false);
        // The service answers from its own thread while the inhibitor is going away.
        QMetaObject::invokeMethod(&m_service,
            [this] { QTimer::singleShot(100, &m_service, [this] { m_service.answerHeld(m_serviceBus); }); });
        inhibitor.reset();
        QTRY_VERIFY(m_service.heldCount() == 0);
    }
};

QTEST_GUILESS_MAIN(TestScreenSaverInhibitor)
#include "test_screensaver_inhibitor.moc"
