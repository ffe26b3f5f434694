// The installed program as the desktop starts it, on a session bus of its
// own: it serves MPRIS, a second start hands its media argument to the first
// one and ends, and MPRIS's Quit ends the first one.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built executable as two child processes and observes them from outside, through exit
// codes and the MPRIS name on the session bus. The first process must own that name before the
// second is started, since the second looks for a running instance to take its file. The clip they
// play is made by ffmpeg beforehand, so the test needs that program as well as a bus.
const QString mpris = QStringLiteral("org.mpris.MediaPlayer2.korvuiptv");

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_clip;

    // Both processes get the same temporary home, which keeps the user's own settings and data out
    // of the test.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
        // A platform chosen for the test run must not be inherited by the program, which picks its
        // own.
        environment.remove("QT_QPA_PLATFORM");
        return environment;
    }

    // A failed call gives an invalid QVariant, which reads as an empty text, so polling callers
    // simply try again.
    QVariant playerProperty(const QString &name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            mpris, "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties", "Get");
        call << "org.mpris.MediaPlayer2.Player" << name;
        const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(call);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }
    QString title()
    {
        return qdbus_cast<QVariantMap>(playerProperty("Metadata").value<QDBusArgument>())
            .value("xesam:title")
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_clip = m_home.filePath("Il mio film.mp4");
        // execute() returns the exit code, or a negative number when ffmpeg cannot be started or
        // crashes, so both cases fail here.
        QCOMPARE(QProcess::execute("ffmpeg",
                     { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                         "-t", "60", "-c:v", "mpeg4", m_clip }),
            0);
    }

    void secondStartHandsOverAndEnds()
    {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(KORVU_APP_PATH, {});
        QVERIFY(first.waitForStarted());
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(mpris).value(), 30000);
        QCOMPARE(playerProperty("PlaybackStatus").toString(), "Stopped");

        // A relative file name, as typed in the folder the second start runs in.
        QProcess second;
        second.setProcessEnvironment(environment());
        // The bare file name resolves in this folder and not in the first process's, so it has to
        // be made absolute on the way.
        second.setWorkingDirectory(m_home.path());
        second.start(KORVU_APP_PATH, { "Il mio film.mp4" });
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The second process may end before the first has opened the clip, hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(playerProperty("PlaybackStatus").toString(), "Playing", 20000);
        QCOMPARE(title(), "Il mio film.mp4");

        QDBusMessage quit
            = QDBusMessage::createMethodCall(mpris, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2", "Quit");
        // Quit has to be answered before the process goes, or the call would return an error
        // message.
        QCOMPARE(QDBusConnection::sessionBus().call(quit).type(), QDBusMessage::ReplyMessage);
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "test_application.moc"
