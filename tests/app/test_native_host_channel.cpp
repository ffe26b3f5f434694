// The host message channel on the session bus (the test session runs a
// private one): a remote key sent by another connection moves the selection,
// malformed calls are refused and change nothing, and a second instance
// cannot take the name.
#include "app/native_host_channel.h"
#include "support/shell_fixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace korvu;

namespace {

// Calls `method` of the channel from a connection of its own, as a host
// would, and waits for the reply.
QDBusMessage callChannel(const QString &method, const QVariantList &arguments)
{
    QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
    QDBusMessage message = QDBusMessage::createMethodCall(NativeHostChannel::serviceName, NativeHostChannel::objectPath,
        QStringLiteral("com.korvuiptv.native.storage"), method);
    message.setArguments(arguments);
    QDBusPendingCallWatcher watcher(host.asyncCall(message));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    if (!watcher.isFinished() && !finished.wait(5000))
        throw std::runtime_error("the channel did not answer");
    return watcher.reply();
}

QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> members)
{
    QVariantMap result;
    for (const auto &[key, value] : members)
        result.insert(key, value);
    return result;
}

} // namespace

class NativeHostChannelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void remoteKeysMoveTheSelectionAndBadCallsAreRefused()
    {
        test::ShellFixture fixture;
        // Without a profile the shell opens the settings form in content
        // mode: six entries to walk.
        KorvuNativeShell &shell = fixture.start();
        QCOMPARE(shell.section(), AppSection::settings);
        NativeHostChannel channel(shell, QDBusConnection::sessionBus());
        QVERIFY2(channel.open(), qPrintable(channel.failure()));

        QDBusMessage reply = callChannel(QStringLiteral("remoteKey"), { map({ { "key", "down" } }) });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(shell.selectionIndex(), 1);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Selezionato: Server URL"));

        // Names outside the six, and a map without a key, are ignored.
        for (const QVariantMap &arguments : { map({ { "key", "menu" } }), QVariantMap() }) {
            reply = callChannel(QStringLiteral("remoteKey"), { arguments });
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(shell.selectionIndex(), 1);
        }

        reply = callChannel(QStringLiteral("remoteKey"), { QStringLiteral("down") });
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        reply = callChannel(QStringLiteral("pressKey"), { map({ { "key", "down" } }) });
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        reply = callChannel(QStringLiteral("downloadProgress"), { map({ { "movieId", "12" }, { "progress", 0.5 } }) });
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        reply = callChannel(QStringLiteral("downloadProgress"), { map({ { "movieId", 12 }, { "progress", 0.5 } }) });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        reply = callChannel(QStringLiteral("downloadProgress"), { map({ { "movieId", 12 } }) });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(shell.selectionIndex(), 1);
        QCOMPARE(shell.section(), AppSection::settings);
    }

    void aSecondInstanceStartsWithoutTheChannel()
    {
        test::ShellFixture fixture;
        KorvuNativeShell &shell = fixture.start();
        NativeHostChannel first(shell, QDBusConnection::sessionBus());
        QVERIFY(first.open());
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second"));
        NativeHostChannel second(shell, other);
        QVERIFY(!second.open());
        QVERIFY(!second.failure().isEmpty());
        // The first one still answers.
        QCOMPARE(callChannel(QStringLiteral("remoteKey"), { map({ { "key", "down" } }) }).type(),
            QDBusMessage::ReplyMessage);
    }
};

QTEST_MAIN(NativeHostChannelTest)

#include "test_native_host_channel.moc"
