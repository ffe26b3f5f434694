#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <optional>

class QDBusPendingCallWatcher;

namespace korvu {

class MpvPlayer;

// Keeps the screen awake while video plays: it holds an inhibition of the
// desktop's screen saver (org.freedesktop.ScreenSaver) while the player shows
// a picture and is neither paused nor stopped, and gives it back on pause,
// stop and when it goes away. Without that service it says so once on the
// console and does nothing more.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT

public:
    explicit ScreenSaverInhibitor(
        MpvPlayer &player, QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

private:
    bool videoPlays() const;
    void update();
    void inhibit();
    void release();

    QPointer<MpvPlayer> m_player;
    QDBusConnection m_bus;
    // The service's cookie for the inhibition held.
    std::optional<uint> m_cookie;
    // The Inhibit call still waiting for its cookie.
    QDBusPendingCallWatcher *m_request = nullptr;
    bool m_unavailable = false;
};

} // namespace korvu
