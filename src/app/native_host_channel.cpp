/*
 * Links session bus messages to the shell in both directions. Calls to the two scriptable slots go
 * through handle to the shell, and an error text it returns goes back to the sender as a D-Bus
 * error. In the other direction, a pass-through change in the shell is emitted as a bus signal.
 * Nothing is reachable on the bus until open succeeds.
 */
#include "app/native_host_channel.h"

#include "app/korvu_native_shell.h"

#include <QDBusConnectionInterface>
#include <QDBusError>

namespace korvu {

NativeHostChannel::NativeHostChannel(KorvuNativeShell &shell, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_bus(std::move(bus))
{
    connect(&shell, &KorvuNativeShell::remotePassthroughChanged, this,
        [this] { Q_EMIT remoteKeyPassthrough(m_shell.remotePassthrough()); });
}

NativeHostChannel::~NativeHostChannel()
{
    // Messages that arrive after this are refused by the bus, not delivered.
    if (m_ownsName)
        m_bus.unregisterService(serviceName);
    if (m_registered)
        m_bus.unregisterObject(objectPath);
}

bool NativeHostChannel::open()
{
    if (!m_bus.isConnected()) {
        m_failure = QStringLiteral("no session bus: ") + m_bus.lastError().message();
        return false;
    }
    // Only members marked Q_SCRIPTABLE are exported. The object is registered before the name is
    // claimed, so a client that sees the name also finds the object.
    m_registered = m_bus.registerObject(
        objectPath, this, QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals);
    if (!m_registered) {
        m_failure = QStringLiteral("the object path is taken: ") + m_bus.lastError().message();
        return false;
    }
    m_ownsName = m_bus.registerService(serviceName);
    if (!m_ownsName) {
        m_failure = QStringLiteral("another instance owns the name");
        m_bus.unregisterObject(objectPath);
        // Clearing the flag keeps the destructor from unregistering the path a second time.
        m_registered = false;
        return false;
    }
    return true;
}

void NativeHostChannel::remoteKey(const QVariantMap &arguments)
{
    handle(QStringLiteral("remoteKey"), arguments);
}

void NativeHostChannel::downloadProgress(const QVariantMap &arguments)
{
    handle(QStringLiteral("downloadProgress"), arguments);
}

void NativeHostChannel::handle(const QString &method, const QVariantMap &arguments)
{
    // sendErrorReply answers the D-Bus call being handled, so this must run inside the slot,
    // before it returns.
    if (const std::optional<QString> error = m_shell.handleNativeStorageCall(method, arguments))
        sendErrorReply(QDBusError::InvalidArgs, *error);
}

} // namespace korvu
