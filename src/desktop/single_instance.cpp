/*
 * Uses the ownership of one session bus name to tell the first start from later ones. claim()
 * exports the object and asks for the name; a start that does not get it sends its request to the
 * owner with handOver(). There the adaptor turns the call into activated() and openRequested().
 * Without a bus both methods return false, so a caller can go on as an ordinary start.
 */
#include "desktop/single_instance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace korvu {

// org.freedesktop.Application, the interface a desktop uses to activate an
// application that is already running.
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance *owner)
        : QDBusAbstractAdaptor(owner)
        , m_owner(owner)
    {
    }

public Q_SLOTS:
    void Activate(const QVariantMap &) { Q_EMIT m_owner->activated(); }
    void Open(const QStringList &uris, const QVariantMap &)
    {
        // The window is brought forward even with an empty list. Of several addresses only the
        // first is opened.
        Q_EMIT m_owner->activated();
        if (!uris.isEmpty())
            Q_EMIT m_owner->openRequested(uris.constFirst());
    }
    // The presentation is chosen once at start, so an action of the desktop
    // entry only brings the running window forward.
    void ActivateAction(const QString &, const QVariantList &, const QVariantMap &) { Q_EMIT m_owner->activated(); }

private:
    SingleInstance *m_owner;
};

const QString SingleInstance::serviceName = QStringLiteral("com.korvuiptv.KorvuIPTV");
const QString SingleInstance::objectPath = QStringLiteral("/com/korvuiptv/KorvuIPTV");

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Owned by this object as its child, and created before claim() registers the object with its
    // adaptors.
    new ApplicationAdaptor(this);
}

SingleInstance::~SingleInstance()
{
    // Without a successful claim the name may belong to the running instance and is not this
    // object's to release.
    if (!m_claimed)
        return;
    m_bus.unregisterObject(objectPath);
    m_bus.unregisterService(serviceName);
}

bool SingleInstance::claim()
{
    // The object goes up before the name, so that a later start which finds the name taken can
    // reach it at once.
    if (!m_bus.isConnected() || !m_bus.registerObject(objectPath, this))
        return false;
    // The bus decides between two starts racing for the name.
    m_claimed = m_bus.interface()
                    ->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                        QDBusConnectionInterface::DontAllowReplacement)
                    .value()
        == QDBusConnectionInterface::ServiceRegistered;
    if (!m_claimed)
        m_bus.unregisterObject(objectPath);
    return m_claimed;
}

bool SingleInstance::handOver(const StartOptions &options) const
{
    if (!m_bus.isConnected())
        return false;
    const QString interface = QStringLiteral("org.freedesktop.Application");
    QDBusMessage call = options.media.isEmpty()
        ? QDBusMessage::createMethodCall(serviceName, objectPath, interface, QStringLiteral("Activate"))
        : QDBusMessage::createMethodCall(serviceName, objectPath, interface, QStringLiteral("Open"));
    // The arguments follow the slots of ApplicationAdaptor: Activate takes one map, Open a list of
    // addresses and then a map. The map stays empty.
    if (options.media.isEmpty())
        call << QVariantMap();
    else
        call << QStringList { options.media } << QVariantMap();
    // Blocks until the owner answers. An error or a timeout gives false, so the caller does not
    // quit on a request that was not confirmed.
    return m_bus.call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace korvu

#include "single_instance.moc"
