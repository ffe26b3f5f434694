#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

namespace korvu {

class KorvuNativeShell;

// The host message channel on the session bus: a remote-control helper, a
// phone bridge or a script sends remote keys and download progress to the
// running application, and hears when keys should come as ordinary key
// events instead (the pass-through).
//   service com.korvuiptv.native, object /storage,
//   interface com.korvuiptv.native.storage
class NativeHostChannel : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.korvuiptv.native.storage")

public:
    static inline const QString serviceName = QStringLiteral("com.korvuiptv.native");
    static inline const QString objectPath = QStringLiteral("/storage");

    NativeHostChannel(KorvuNativeShell &shell, QDBusConnection bus, QObject *parent = nullptr);
    ~NativeHostChannel() override;

    // Publishes the object and claims the service name; false (with the
    // reason in `failure`) when the bus is unreachable or another instance
    // owns the name, in which case nothing stays registered.
    bool open();
    QString failure() const { return m_failure; }

public Q_SLOTS:
    // {"key": name}; the text form of "key" ("" when missing) is the key.
    Q_SCRIPTABLE void remoteKey(const QVariantMap &arguments);
    // {"movieId": number, "progress": number}; members that are not numbers
    // are refused with an error.
    Q_SCRIPTABLE void downloadProgress(const QVariantMap &arguments);

Q_SIGNALS:
    Q_SCRIPTABLE void remoteKeyPassthrough(bool enabled);

private:
    void handle(const QString &method, const QVariantMap &arguments);

    KorvuNativeShell &m_shell;
    QDBusConnection m_bus;
    bool m_registered = false;
    bool m_ownsName = false;
    QString m_failure;
};

} // namespace korvu
