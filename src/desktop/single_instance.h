#pragma once

#include "desktop/command_line.h"

#include <QDBusConnection>
#include <QObject>

namespace korvu {

// One running window per user session. The first start claims the
// application's name on the session bus and serves the desktop's standard
// activation interface on it; a later start hands its arguments to that one
// and ends. Without a session bus every start runs on its own.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString serviceName;
    static const QString objectPath;

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process now owns the name; false when another instance
    // does (or there is no bus to claim it on).
    bool claim();
    // Passes `options` to the instance that owns the name; true when it took them.
    bool handOver(const StartOptions &options) const;

Q_SIGNALS:
    // Another start or the desktop asks for the window.
    void activated();
    // Another start asks to play `url`.
    void openRequested(const QString &url);

private:
    friend class ApplicationAdaptor;

    QDBusConnection m_bus;
    bool m_claimed = false;
};

} // namespace korvu
