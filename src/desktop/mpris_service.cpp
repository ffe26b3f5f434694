/*
 * Exports the shell's player on the bus through two adaptors attached to one MprisService. Client
 * calls go from an adaptor to the service and on to the shell or its player, and property reads
 * take the live state the same way. In the other direction, change signals of shell and player
 * lead to announceChanges(), which compares a fresh snapshot with m_announced and sends the
 * difference once publish() has succeeded. Position is not part of that snapshot; jumps made
 * through the service are told with seeked() instead.
 */
#include "desktop/mpris_service.h"

#include "app/korvu_native_shell.h"
#include "desktop/single_instance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QUrl>

#include <algorithm>

namespace korvu {

namespace {

const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The path MPRIS reserves for "no track". The track id is a D-Bus object path, so an empty text
// could not stand for it.
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// org.mpris.MediaPlayer2: the application itself.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes CONSTANT)
    Q_PROPERTY(bool CanRaise READ yes CONSTANT)
    Q_PROPERTY(bool HasTrackList READ no CONSTANT)
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ uriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ mimeTypes CONSTANT)

public:
    explicit MprisRootAdaptor(MprisService *service)
        : QDBusAbstractAdaptor(service)
        , m_service(service)
    {
    }
    // Shared getters for the constant flags. They are not slots, so the bus sees them as property
    // values and not as callable methods.
    bool yes() const { return true; }
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Korvu IPTV"); }
    QString desktopEntry() const { return SingleInstance::serviceName; }
    QStringList uriSchemes() const { return { "http", "https", "file" }; }
    QStringList mimeTypes() const
    {
        return { "video/mp4", "video/x-matroska", "video/mp2t", "application/vnd.apple.mpegurl" };
    }

public Q_SLOTS:
    void Raise() { m_service->raise(); }
    void Quit() { m_service->quit(); }

private:
    MprisService *m_service;
};

// org.mpris.MediaPlayer2.Player: what plays and its transport controls.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoNext)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)

public:
    MprisPlayerAdaptor(MprisService *service, KorvuNativeShell &shell)
        : QDBusAbstractAdaptor(service)
        , m_service(service)
        , m_shell(shell)
    {
        // Only the adaptors are exported, so the service's own signal reaches the bus by being
        // passed on through the adaptor's Seeked.
        connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
    }
    QString playbackStatus() const { return m_service->playbackStatus(); }
    double rate() const { return m_shell.playbackRate(); }
    QVariantMap metadata() const { return m_service->metadata(); }
    double volume() const { return m_service->volume(); }
    void setVolume(double volume) { m_service->setVolume(volume); }
    qlonglong position() const { return m_service->positionUs(); }
    bool canGoNext() const { return m_service->canGoNext(); }
    bool canPlay() const { return m_service->canPlay(); }
    bool canSeek() const { return m_service->canSeek(); }
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next() { m_service->next(); }
    void Previous() { m_service->previous(); }
    void Pause() { m_service->pause(); }
    void PlayPause() { m_service->playPause(); }
    void Stop() { m_service->stop(); }
    void Play() { m_service->play(); }
    void Seek(qlonglong offset) { m_service->seekBy(offset); }
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position)
    {
        m_service->setPosition(trackId.path(), position);
    }
    void OpenUri(const QString &uri) { m_service->openUri(uri); }

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MprisService *m_service;
    KorvuNativeShell &m_shell;
};

} // namespace

const QString MprisService::serviceName = QStringLiteral("org.mpris.MediaPlayer2.korvuiptv");
const QString MprisService::objectPath = QStringLiteral("/org/mpris/MediaPlayer2");

MprisService::MprisService(KorvuNativeShell &shell, WindowActions actions, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_actions(std::move(actions))
    , m_bus(std::move(bus))
{
    // Both adaptors are children of this object and are deleted with it. They have to exist before
    // publish() registers the object.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this, shell);
    // The state at construction is the baseline, so the first announcement carries only what has
    // changed since.
    m_announced = playerProperties();

    connect(&shell, &KorvuNativeShell::nowPlayingTitleChanged, this, [this] {
        // The serial goes up before the comparison, so that the new title and its new track id
        // leave in the same Metadata value.
        ++m_trackSerial;
        announceChanges();
    });
    for (auto changed : { &KorvuNativeShell::selectedChannelChanged, &KorvuNativeShell::fullscreenLiveChanged,
             &KorvuNativeShell::playbackRateChanged })
        connect(&shell, changed, this, &MprisService::announceChanges);
    MpvPlayer *player = shell.player();
    // Several of these signals may follow one action. That costs little, as announceChanges()
    // sends nothing when the values are equal.
    for (auto changed : { &MpvPlayer::playingChanged, &MpvPlayer::hasMediaChanged, &MpvPlayer::durationChanged,
             &MpvPlayer::volumeChanged })
        connect(player, changed, this, &MprisService::announceChanges);
}

MprisService::~MprisService()
{
    // Without a successful publish() the name may belong to another process and the object is not
    // registered, so there is nothing to give back.
    if (!m_published)
        return;
    m_bus.unregisterService(serviceName);
    m_bus.unregisterObject(objectPath);
}

bool MprisService::publish()
{
    if (!m_bus.isConnected()) {
        qInfo("Media keys unavailable: no session bus");
        return false;
    }
    // The object is registered before the name, so a client that reacts to the name appearing
    // already finds the player behind it.
    if (!m_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)) {
        qInfo("Media keys unavailable: %s", qPrintable(m_bus.lastError().message()));
        return false;
    }
    m_published = m_bus.registerService(serviceName);
    if (!m_published) {
        qInfo("Media keys unavailable: %s is taken", qPrintable(serviceName));
        // Undoes the registration above, so a failed publish() leaves no object exported without
        // its name.
        m_bus.unregisterObject(objectPath);
    }
    return m_published;
}

QString MprisService::playbackStatus() const
{
    const MpvPlayer *player = m_shell.player();
    // "Stopped" means that no media is loaded; loaded media that does not run counts as "Paused".
    if (!player || !player->hasMedia())
        return QStringLiteral("Stopped");
    return player->playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString MprisService::trackId() const
{
    const MpvPlayer *player = m_shell.player();
    if (!player || !player->hasMedia())
        return noTrack;
    // The third title change gives "/com/korvuiptv/KorvuIPTV/track/3". The application's own
    // prefix keeps the id out of /org/mpris, which the standard reserves.
    return SingleInstance::objectPath + QStringLiteral("/track/") + QString::number(m_trackSerial);
}

QString MprisService::artUrl() const
{
    if (m_shell.fullscreenLive() && m_shell.selectedChannel())
        return m_shell.selectedChannel()->streamIcon;
    // A movie can be selected while something else plays, so its picture is used only if its name
    // equals the playing title. A live channel in fullscreen goes first.
    if (const auto &movie = m_shell.selectedMovie(); movie && movie->name == m_shell.nowPlayingTitle())
        return movie->streamIcon;
    return {};
}

QVariantMap MprisService::metadata() const
{
    QVariantMap metadata { { QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())) } };
    const MpvPlayer *player = m_shell.player();
    if (!player || !player->hasMedia())
        return metadata;
    metadata.insert(QStringLiteral("xesam:title"), m_shell.nowPlayingTitle());
    // Without a known duration the length is left out instead of being sent as 0. MPRIS counts in
    // microseconds and the player in milliseconds: 90000 ms goes out as 90000000.
    if (player->durationMs() > 0)
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(player->durationMs() * 1000));
    if (const QString art = artUrl(); !art.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), art);
    return metadata;
}

qint64 MprisService::positionUs() const
{
    const MpvPlayer *player = m_shell.player();
    return player ? player->positionMs() * 1000 : 0;
}

double MprisService::volume() const
{
    const MpvPlayer *player = m_shell.player();
    return player ? player->volume() / 100.0 : 0.0;
}

void MprisService::setVolume(double volume)
{
    // MPRIS volume runs from 0.0 to 1.0, the player's from 0 to 100: 0.4 sets 40, and 1.5 is cut
    // to 1.0 and sets 100.
    if (MpvPlayer *player = m_shell.player())
        player->setVolume(std::clamp(volume, 0.0, 1.0) * 100.0);
}

bool MprisService::canGoNext() const
{
    // Only a live channel in fullscreen has neighbours to move to. The same test serves both
    // directions, for the CanGoPrevious property as well as previous().
    return m_shell.fullscreenLive() && m_shell.selectedChannel().has_value();
}

bool MprisService::canPlay() const
{
    const MpvPlayer *player = m_shell.player();
    return player && player->hasMedia();
}

bool MprisService::canSeek() const
{
    const MpvPlayer *player = m_shell.player();
    // A positive duration is required because seekToUs() uses it as the upper end of its range.
    return player && player->hasMedia() && player->durationMs() > 0;
}

void MprisService::raise() const
{
    // Either action may be left empty, and calling an empty std::function throws.
    if (m_actions.raise)
        m_actions.raise();
}

void MprisService::quit() const
{
    if (m_actions.quit)
        m_actions.quit();
}

void MprisService::playPause()
{
    // "Stopped" also leads to play(), which does nothing while no media is loaded.
    if (playbackStatus() == u"Playing")
        pause();
    else
        play();
}

void MprisService::play()
{
    if (canPlay())
        m_shell.player()->play();
}

void MprisService::pause()
{
    if (canPlay())
        m_shell.player()->pause();
}

void MprisService::stop()
{
    m_shell.closePlayer();
}

void MprisService::next()
{
    if (canGoNext())
        m_shell.playAdjacentLiveChannel(1);
}

void MprisService::previous()
{
    if (canGoNext())
        m_shell.playAdjacentLiveChannel(-1);
}

void MprisService::seekBy(qint64 offsetUs)
{
    // A negative offset goes back. The sum may fall outside the track, as seekToUs() brings it
    // into range.
    if (canSeek())
        seekToUs(positionUs() + offsetUs);
}

// Unlike seekBy(), this refuses a target outside the track instead of clamping it: with a duration
// of 60000 ms, 60000000 is accepted and 60000001 is ignored. canSeek() is tested first because it
// also establishes that the player exists before its duration is read. The argument hides the
// method positionUs() here.
void MprisService::setPosition(const QString &trackId, qint64 positionUs)
{
    // A position for a track that no longer plays is ignored, as the
    // interface asks; so is one outside the track.
    if (!canSeek() || trackId != this->trackId() || positionUs < 0
        || positionUs > m_shell.player()->durationMs() * 1000)
        return;
    seekToUs(positionUs);
}

// Callers check canSeek() first, since the player is used here without a null test.
void MprisService::seekToUs(qint64 positionUs)
{
    // In a track of 60000 ms, a request for 75000000 µs becomes 75000 ms and is clamped to 60000;
    // seeked() then reports 60000000.
    const qint64 target = std::clamp<qint64>(positionUs / 1000, 0, m_shell.player()->durationMs());
    m_shell.player()->seek(target);
    Q_EMIT seeked(target * 1000);
}

void MprisService::openUri(const QString &uri)
{
    m_shell.playAddress(uri);
}

// The keys have to match the property names of MprisPlayerAdaptor, as they go out unchanged in
// PropertiesChanged. Position is left out because it moves constantly during playback and would
// make nearly every comparison differ.
QVariantMap MprisService::playerProperties() const
{
    return {
        { QStringLiteral("PlaybackStatus"), playbackStatus() },
        { QStringLiteral("Metadata"), metadata() },
        { QStringLiteral("Volume"), volume() },
        { QStringLiteral("Rate"), m_shell.playbackRate() },
        { QStringLiteral("CanGoNext"), canGoNext() },
        { QStringLiteral("CanGoPrevious"), canGoNext() },
        { QStringLiteral("CanPlay"), canPlay() },
        { QStringLiteral("CanPause"), canPlay() },
        { QStringLiteral("CanSeek"), canSeek() },
    };
}

void MprisService::announceChanges()
{
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // The snapshot is kept even when nothing is sent. Changes from before publish() are therefore
    // not sent later; clients get them by reading the properties.
    m_announced = now;
    if (changed.isEmpty() || !m_published)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the names of properties to read
    // again. The last list is empty because the new values travel along.
    signal << playerInterface << changed << QStringList();
    m_bus.send(signal);
}

} // namespace korvu

#include "mpris_service.moc"
