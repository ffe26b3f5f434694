#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace korvu {

class KorvuNativeShell;

// The shell as a media player of the desktop (MPRIS 2): media keys, panel
// widgets and `playerctl` read what plays and drive the one player through
// the bus name org.mpris.MediaPlayer2.korvuiptv. Property changes go out as
// PropertiesChanged signals, computed by comparing with what was last sent.
class MprisService : public QObject
{
    Q_OBJECT

public:
    static const QString serviceName;
    static const QString objectPath;

    // What Raise and Quit do; the application hands in its window's.
    struct WindowActions
    {
        std::function<void()> raise;
        std::function<void()> quit;
    };

    MprisService(KorvuNativeShell &shell, WindowActions actions, QDBusConnection bus = QDBusConnection::sessionBus(),
        QObject *parent = nullptr);
    ~MprisService() override;

    // Serves the player on the bus; false (with a console line) when the bus
    // or the name is not available.
    bool publish();

    // The values of the player interface, as clients read them.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qint64 positionUs() const;
    double volume() const;
    void setVolume(double volume);
    bool canGoNext() const;
    bool canPlay() const;
    bool canSeek() const;

    // The operations of the player interface.
    void raise() const;
    void quit() const;
    void playPause();
    void play();
    void pause();
    void stop();
    void next();
    void previous();
    void seekBy(qint64 offsetUs);
    void setPosition(const QString &trackId, qint64 positionUs);
    void openUri(const QString &uri);

Q_SIGNALS:
    void seeked(qint64 positionUs);

private:
    QVariantMap playerProperties() const;
    QString trackId() const;
    QString artUrl() const;
    void announceChanges();
    void seekToUs(qint64 positionUs);

    KorvuNativeShell &m_shell;
    WindowActions m_actions;
    QDBusConnection m_bus;
    bool m_published = false;
    // What clients were last told, to send only what changed.
    QVariantMap m_announced;
    // A new track id for each new title that plays.
    quint64 m_trackSerial = 0;
};

} // namespace korvu
