// The shell as the desktop sees it through MPRIS on the test's private
// session bus: what plays, its transport controls and the change signals a
// panel widget follows. A second connection plays the client; its calls wait
// with the event loop running, since the service answers on this thread.
#include "app/profile_storage.h"
#include "desktop/mpris_service.h"
#include "support/demo_panel_process.h"
#include "support/shell_fixture.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

using namespace korvu;
using korvu::test::await;

namespace {

// True once `condition` holds, false when `ms` milliseconds of real time
// pass first.
bool holdsWithin(const std::function<bool()> &condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        // The condition is tested before the deadline, so it gets at least one try even with 0 ms.
        // The wait below keeps the event loop running, which lets the player and the service move
        // on.
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Records the PropertiesChanged signals of the player interface.
class ChangeRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QVariantMap> changes;

public Q_SLOTS:
    void record(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // The signal is shared by all interfaces of the object, so changes of the others are left
        // out.
        if (interface == u"org.mpris.MediaPlayer2.Player")
            changes.append(changed);
    }
};

} // namespace

// Runs the real shell and its MPRIS service in this process against a demo panel, and acts as a
// desktop client over the second connection. The fixture is built once and shared, so each test
// starts from the state the one before has left; the playback test therefore expects a stopped
// player and stops it again at its end.
class TestMprisService : public QObject
{
    Q_OBJECT

private:
    // These three are declared in order of need: the service uses the fixture's shell, and the
    // shell uses the panel's server. Destruction runs the other way round.
    std::unique_ptr<test::DemoPanelProcess> m_panel;
    std::unique_ptr<test::ShellFixture> m_fixture;
    std::unique_ptr<MprisService> m_service;
    QDBusConnection m_client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "mpris-client");
    int m_raised = 0;
    int m_quits = 0;

    // BlockWithGui keeps events flowing during the call; a plain blocking call would hold up the
    // thread that has to answer it. An error reply gives an invalid QVariant.
    QVariant property(const QString &interface, const QString &name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            MprisService::serviceName, MprisService::objectPath, "org.freedesktop.DBus.Properties", "Get");
        call << interface << name;
        const QDBusReply<QDBusVariant> reply = m_client.call(call, QDBus::BlockWithGui);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }
    QVariant playerProperty(const QString &name) { return property("org.mpris.MediaPlayer2.Player", name); }
    // The map arrives still in its wire form as a QDBusArgument and has to be unpacked before its
    // keys can be read.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(playerProperty("Metadata").value<QDBusArgument>()); }
    void callPlayer(const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            MprisService::serviceName, MprisService::objectPath, "org.mpris.MediaPlayer2.Player", method);
        call.setArguments(arguments);
        const QDBusMessage reply = m_client.call(call, QDBus::BlockWithGui);
        // A failure is recorded but returns from this helper alone, so the calling test goes on to
        // its next line.
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_client.isConnected());
        m_panel = std::make_unique<test::DemoPanelProcess>();
        XtreamProfile profile;
        profile.id = "p1";
        profile.title = "Demo";
        // The address is known once the panel process exists, so that is created first.
        profile.serverUrl = m_panel->baseUrl();
        profile.username = "demo";
        profile.password = "demo-pass";
        profile.liveContainer = "ts";
        m_fixture = std::make_unique<test::ShellFixture>();
        {
            // Writes the profile the way the program stores it. The block drops this store before
            // the shell starts and reads the same file.
            auto store = std::make_shared<PreferencesStore>(m_fixture->storePath());
            await(store->open());
            await(profiles::persistProfiles(store, m_fixture->secrets, { profile }, profile.id));
        }
        m_fixture->clock->setTimeScale(0.2);
        KorvuNativeShell &shell = m_fixture->start();
        // The playback test takes the first two channels and steps between them.
        QVERIFY(shell.liveCount() > 2);
        // Raise and Quit are handed to the window's owner as callbacks; here they just count.
        m_service = std::make_unique<MprisService>(
            shell, MprisService::WindowActions { [this] { ++m_raised; }, [this] { ++m_quits; } });
        QVERIFY(m_service->publish());
    }

    void cleanupTestCase()
    {
        // The service holds on to the shell, so it has to go before the fixture that owns it.
        m_service.reset();
        m_fixture.reset();
    }

    void describesTheApplication()
    {
        const QString root = "org.mpris.MediaPlayer2";
        QCOMPARE(property(root, "Identity").toString(), "Korvu IPTV");
        QCOMPARE(property(root, "DesktopEntry").toString(), "com.korvuiptv.KorvuIPTV");
        QCOMPARE(property(root, "CanRaise").toBool(), true);
        QDBusMessage raise
            = QDBusMessage::createMethodCall(MprisService::serviceName, MprisService::objectPath, root, "Raise");
        QCOMPARE(m_client.call(raise, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
        // The reply confirms the call, while the callback may run a little later.
        QTRY_COMPARE(m_raised, 1);
    }

    void followsLivePlay()
    {
        KorvuNativeShell &shell = m_fixture->shell();
        ChangeRecorder recorder;
        // Connected before anything plays, so the first change is not missed. The slot is matched
        // by its text, which must agree with the parameter types of record().
        QVERIFY(m_client.connect(MprisService::serviceName, MprisService::objectPath, "org.freedesktop.DBus.Properties",
            "PropertiesChanged", &recorder, SLOT(record(QString, QVariantMap, QStringList))));

        QCOMPARE(playerProperty("PlaybackStatus").toString(), "Stopped");
        QCOMPARE(playerProperty("CanGoNext").toBool(), false);
        // The path MPRIS reserves for having no current track.
        QCOMPARE(metadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
            "/org/mpris/MediaPlayer2/TrackList/NoTrack");

        // Copies, so they stay valid if the shell's list changes during playback.
        const LiveChannel first = shell.filteredLive().at(0);
        const LiveChannel second = shell.filteredLive().at(1);
        await(shell.playLive(first));
        QTRY_COMPARE(playerProperty("PlaybackStatus").toString(), "Playing");
        QVariantMap playing = metadata();
        QCOMPARE(playing.value("xesam:title").toString(), first.name);
        if (!first.streamIcon.isEmpty())
            QCOMPARE(playing.value("mpris:artUrl").toString(), first.streamIcon);
        QVERIFY(playing.value("mpris:trackid").value<QDBusObjectPath>().path().startsWith("/com/korvuiptv/KorvuIPTV/"));
        QCOMPARE(playerProperty("CanGoNext").toBool(), true);
        // True on the first channel of the list as well, so being at the start does not disable
        // Previous.
        QCOMPARE(playerProperty("CanGoPrevious").toBool(), true);
        // A panel widget learns of the change without asking.
        QTRY_VERIFY(std::any_of(recorder.changes.cbegin(), recorder.changes.cend(),
            [](const QVariantMap &changed) { return changed.value("PlaybackStatus") == "Playing"; }));

        callPlayer("PlayPause");
        QTRY_COMPARE(playerProperty("PlaybackStatus").toString(), "Paused");
        QTRY_VERIFY(std::any_of(recorder.changes.cbegin(), recorder.changes.cend(),
            [](const QVariantMap &changed) { return changed.value("PlaybackStatus") == "Paused"; }));
        callPlayer("Play");
        QTRY_COMPARE(playerProperty("PlaybackStatus").toString(), "Playing");

        // A channel switch stops one stream and opens the next; on a loaded
        // machine that takes seconds, so these waits go by the clock.
        const auto playingChannel = [&](const LiveChannel &channel) {
            // The name is copied because the returned lambda is called after this one has ended.
            return [&, name = channel.name] {
                // Both are needed: the title alone could already be the new one while the stream
                // is still opening.
                return metadata().value("xesam:title").toString() == name
                    && playerProperty("PlaybackStatus").toString() == "Playing";
            };
        };
        callPlayer("Next");
        QVERIFY2(holdsWithin(playingChannel(second), 30000), "Next plays the second channel");
        callPlayer("Previous");
        QVERIFY2(holdsWithin(playingChannel(first), 30000), "Previous plays the first channel again");

        callPlayer("Stop");
        QTRY_COMPARE(playerProperty("PlaybackStatus").toString(), "Stopped");
    }

    void volumeGoesBothWays()
    {
        KorvuNativeShell &shell = m_fixture->shell();
        QDBusMessage set = QDBusMessage::createMethodCall(
            MprisService::serviceName, MprisService::objectPath, "org.freedesktop.DBus.Properties", "Set");
        // Set expects the interface, the property and the value wrapped as a D-Bus variant; a bare
        // double would not match its signature.
        set << "org.mpris.MediaPlayer2.Player"
            << "Volume" << QVariant::fromValue(QDBusVariant(0.4));
        QCOMPARE(m_client.call(set, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
        // MPRIS counts volume from 0 to 1 and the player in percent, so 0.4 becomes 40. Rounding
        // absorbs the error of the floating point conversion.
        QTRY_COMPARE(qRound(shell.player()->volume()), 40);
        // Reading goes the other way, 40 / 100 = 0.4.
        QCOMPARE(playerProperty("Volume").toDouble(), 0.4);
    }
};

QTEST_MAIN(TestMprisService)
#include "test_mpris_service.moc"
