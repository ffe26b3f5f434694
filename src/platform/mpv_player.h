#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <qcoro/qcorotask.h>
#include <qqmlregistration.h>

#include <atomic>
#include <stdexcept>
#include <utility>

struct mpv_handle;
struct mpv_event;
struct mpv_event_property;

namespace korvu {

class MpvReply;

// What the engine raised for a command or an open; its text is libmpv's
// error text ("loading failed", "unrecognized file format" ...).
class MpvError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one libmpv core of the application. It lives as long as the shell; the
// video surface renders its pictures (when created with the render output)
// and must be gone before it. libmpv reports from its own threads through a
// wakeup callback, which only queues a drain of the event queue onto the
// thread of this object, so every property and signal changes on that thread.
class MpvPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell owns the one player")

    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY hasMediaChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoParamsChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoParamsChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
    Q_PROPERTY(QString audioTrackId READ audioTrackId NOTIFY tracksChanged)
    Q_PROPERTY(QString subtitleTrackId READ subtitleTrackId NOTIFY tracksChanged)

public:
    enum class Output {
        // Pictures go to a render context (the video surface).
        Render,
        // No picture and no sound, for tests and benchmarks; the decoded
        // picture size is still reported.
        Null,
    };
    // Request headers of one open, as name and value in sending order.
    using Headers = QList<std::pair<QString, QString>>;

    explicit MpvPlayer(Output output = Output::Render, QObject *parent = nullptr);
    ~MpvPlayer() override;

    // For the video surface's render context only.
    mpv_handle *handle() const { return m_mpv; }

    bool playing() const { return m_loadedEntryId != 0 && !m_paused; }
    // True from the moment a file has loaded until a stop or a failed open;
    // a file that ended by itself is still held. Kept from the engine's
    // events in the order they arrive, never from a later asynchronous read,
    // so an awaited open or stop has already settled it.
    bool hasMedia() const { return m_hasMedia; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }
    double volume() const { return m_volume; }
    double rate() const { return m_rate; }
    QVariantList audioTracks() const { return m_audioTracks; }
    QVariantList subtitleTracks() const { return m_subtitleTracks; }
    QString audioTrackId() const { return m_audioTrackId; }
    QString subtitleTrackId() const { return m_subtitleTrackId; }

    // Opens `url` with `headers` in place of whatever was loaded; playback
    // starts at once. Completes when the file is loaded; throws MpvError when
    // the engine ends this file with an error first, or when a newer open or a
    // stop replaces it.
    QCoro::Task<> open(QString url, Headers headers);
    // Unloads the media; completes once the engine has ended it.
    QCoro::Task<> stop();
    QCoro::Task<> seekTo(qint64 positionMs);
    // Completes once the engine has taken the new speed; rate() then says it.
    QCoro::Task<> setRate(double rate);

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void seek(qint64 positionMs);
    Q_INVOKABLE void setVolume(double volume);
    // "auto", "no" or a track id from audioTracks / subtitleTracks.
    Q_INVOKABLE void selectAudioTrack(const QString &id);
    Q_INVOKABLE void selectSubtitleTrack(const QString &id);

Q_SIGNALS:
    void playingChanged();
    void hasMediaChanged();
    void positionChanged();
    void durationChanged();
    void videoParamsChanged();
    void volumeChanged();
    void rateChanged();
    void tracksChanged();
    // An error of the engine while opening or playing, as libmpv words it.
    void errorMessage(const QString &message);
    // The file of an open or the playing file has ended (for any reason).
    void fileEnded();

private:
    struct PendingOpen
    {
        QPointer<MpvReply> reply;
        quint64 commandId = 0;
        // Known once the loadfile command has answered.
        qint64 entryId = 0;
    };

    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleProperty(const mpv_event_property &property);
    void handleVideoSize(const mpv_event_property &property);
    void setVideoSize(int width, int height);
    void setHasMedia(bool hasMedia);
    void setRateValue(double rate);
    void setTrackChoice(const QString &audio, const QString &subtitle);
    void handleCommandReply(quint64 replyId, int error, qint64 entryId);
    void handleFileLoaded();
    void handleEndFile(qint64 entryId, int reason, int error);
    void settlePendingOpen();
    void finishPendingOpen(const QString &error);
    void setTrackList(const QVariantList &tracks);
    void setPlaybackFlags(bool paused, qint64 loadedEntryId);
    void applyRequestHeaders(const Headers &headers);
    void setStringAsync(const char *name, const QString &value);
    // Runs a command and waits for its answer; throws MpvError on failure.
    QCoro::Task<> command(QStringList arguments);
    quint64 sendCommand(const QStringList &arguments);
    static QStringList seekArguments(qint64 positionMs);

    mpv_handle *m_mpv = nullptr;
    std::atomic_bool m_drainQueued = false;
    quint64 m_nextReplyId = 1;
    QHash<quint64, QPointer<MpvReply>> m_commandReplies;
    PendingOpen m_pendingOpen;
    // Entry ids of the engine's playlist: the one started last, the one
    // started and not yet ended (0 when none), the one whose file is loaded
    // (0 when none), and the last one ended with an error.
    qint64 m_startedEntryId = 0;
    qint64 m_activeEntryId = 0;
    qint64 m_loadedEntryId = 0;
    qint64 m_failedEntryId = 0;
    QString m_failedEntryError;

    // What the engine sends when an open names no agent.
    QString m_defaultUserAgent;
    bool m_paused = false;
    bool m_hasMedia = false;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    double m_volume = 100.0;
    double m_rate = 1.0;
    QVariantList m_audioTracks;
    QVariantList m_subtitleTracks;
    QString m_audioTrackId = QStringLiteral("auto");
    QString m_subtitleTrackId = QStringLiteral("auto");
};

} // namespace korvu
