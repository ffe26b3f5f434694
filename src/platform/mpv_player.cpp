#include "platform/mpv_player.h"

#include "platform/console_log.h"
#include "platform/signal_wait.h"
#include "platform/stream_url_mask.h"

#include <QMetaObject>
#include <QVariantMap>
#include <QtDebug>
#include <mpv/client.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvu {

// Carries the outcome of one engine request to the coroutine waiting for it:
// an empty text on success, else the error text. Lives in that coroutine's
// frame; the player only points at it.
class MpvReply : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void finished(const QString &error);
};

namespace {

// Observed properties carry this user data; replies of property reads that
// follow a video reconfiguration carry the other one. Commands count up from 1
// and never reach them.
constexpr quint64 observedProperty = 0;
constexpr quint64 videoSizeRead = ~quint64(0);

const QString playerClosed = QStringLiteral("player closed");

QString errorText(int error)
{
    return QString::fromUtf8(mpv_error_string(error));
}

QString nodeString(const mpv_node &node)
{
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

// A track of "track-list" as the views see it: {id, title, language}, plus
// its kind ("audio", "video", "sub") under "type".
QVariantMap trackOf(const mpv_node_list &fields)
{
    QVariantMap track;
    for (int i = 0; i < fields.num; ++i) {
        const QByteArray key(fields.keys[i]);
        const mpv_node &value = fields.values[i];
        if (key == "id" && value.format == MPV_FORMAT_INT64)
            track.insert(QStringLiteral("id"), QString::number(value.u.int64));
        else if (key == "type")
            track.insert(QStringLiteral("type"), nodeString(value));
        else if (key == "title")
            track.insert(QStringLiteral("title"), nodeString(value));
        else if (key == "lang")
            track.insert(QStringLiteral("language"), nodeString(value));
    }
    for (const QString &text : { QStringLiteral("title"), QStringLiteral("language") })
        if (!track.contains(text))
            track.insert(text, QString());
    return track;
}

QVariantList tracksOf(const mpv_node &node)
{
    QVariantList tracks;
    if (node.format != MPV_FORMAT_NODE_ARRAY)
        return tracks;
    for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node &entry = node.u.list->values[i];
        if (entry.format == MPV_FORMAT_NODE_MAP)
            tracks.append(trackOf(*entry.u.list));
    }
    return tracks;
}

qint64 entryIdOfLoadReply(const mpv_node &result)
{
    if (result.format != MPV_FORMAT_NODE_MAP)
        return 0;
    for (int i = 0; i < result.u.list->num; ++i)
        if (QByteArray(result.u.list->keys[i]) == "playlist_entry_id"
            && result.u.list->values[i].format == MPV_FORMAT_INT64)
            return result.u.list->values[i].u.int64;
    return 0;
}

qint64 secondsToMs(const mpv_event_property &property)
{
    if (property.format != MPV_FORMAT_DOUBLE)
        return 0;
    return std::llround(*static_cast<const double *>(property.data) * 1000.0);
}

} // namespace

MpvPlayer::MpvPlayer(Output output, QObject *parent)
    : QObject(parent)
    , m_mpv(mpv_create())
{
    if (!m_mpv)
        qFatal("libmpv could not create a player");
    const bool render = output == Output::Render;
    // Software decoding only: the machines this runs on have no usable GPU
    // decoder, and a failing one costs seconds at every open.
    const std::pair<const char *, const char *> options[] = {
        { "vo", render ? "libmpv" : "null" },
        { "ao", render ? "" : "null" },
        // A machine without a sound card plays without sound; the engine
        // says so on the console, and it is no failure of the open.
        { "audio-fallback-to-null", "yes" },
        { "hwdec", "no" },
        { "ytdl", "no" },
        { "config", "no" },
        { "osc", "no" },
        { "input-default-bindings", "no" },
        // The built-in Lua scripts (statistics overlay, console, conditional
        // profiles) answer only to mpv's own key bindings and configuration,
        // which an embedded player never receives; loading them cost a Lua
        // thread some 15-20 ms of processor at start, beside the window's
        // first frame.
        { "load-stats-overlay", "no" },
        { "load-osd-console", "no" },
        { "load-auto-profiles", "no" },
        { "terminal", "no" },
        { "idle", "yes" },
    };
    for (const auto &[name, value] : options)
        if (*value)
            mpv_set_option_string(m_mpv, name, value);
    if (mpv_initialize(m_mpv) < 0)
        qFatal("libmpv could not start a player");
    mpv_request_log_messages(m_mpv, "warn");
    if (char *agent = mpv_get_property_string(m_mpv, "user-agent")) {
        m_defaultUserAgent = QString::fromUtf8(agent);
        mpv_free(agent);
    }

    const std::pair<const char *, mpv_format> observed[] = {
        { "pause", MPV_FORMAT_FLAG },
        { "time-pos", MPV_FORMAT_DOUBLE },
        { "duration", MPV_FORMAT_DOUBLE },
        { "volume", MPV_FORMAT_DOUBLE },
        { "speed", MPV_FORMAT_DOUBLE },
        { "track-list", MPV_FORMAT_NODE },
    };
    for (const auto &[name, format] : observed)
        mpv_observe_property(m_mpv, observedProperty, name, format);

    mpv_set_wakeup_callback(
        m_mpv,
        [](void *context) {
            auto *player = static_cast<MpvPlayer *>(context);
            // One queued drain at a time; it empties the whole queue.
            if (!player->m_drainQueued.exchange(true))
                QMetaObject::invokeMethod(player, &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    // Waiting coroutines resume with an error; they find the player gone.
    finishPendingOpen(playerClosed);
    const auto replies = std::exchange(m_commandReplies, {});
    for (const QPointer<MpvReply> &reply : replies)
        if (reply)
            Q_EMIT reply->finished(playerClosed);
    mpv_terminate_destroy(m_mpv);
}

void MpvPlayer::drainEvents()
{
    m_drainQueued = false;
    QPointer<MpvPlayer> alive(this);
    while (alive) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(*static_cast<mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
        if (event.reply_userdata == videoSizeRead)
            handleVideoSize(*static_cast<mpv_event_property *>(event.data));
        break;
    case MPV_EVENT_COMMAND_REPLY:
        handleCommandReply(event.reply_userdata, event.error,
            entryIdOfLoadReply(static_cast<mpv_event_command *>(event.data)->result));
        break;
    case MPV_EVENT_START_FILE:
        m_startedEntryId = static_cast<mpv_event_start_file *>(event.data)->playlist_entry_id;
        m_activeEntryId = m_startedEntryId;
        setVideoSize(0, 0);
        break;
    case MPV_EVENT_FILE_LOADED:
        handleFileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *ended = static_cast<mpv_event_end_file *>(event.data);
        handleEndFile(ended->playlist_entry_id, ended->reason, ended->error);
        break;
    }
    case MPV_EVENT_VIDEO_RECONFIG:
        // The size is read afresh rather than observed: two files of the same
        // size in a row would otherwise report no change at all. Both sides
        // come in one reply, so nobody ever sees a width without its height.
        mpv_get_property_async(m_mpv, videoSizeRead, "video-params", MPV_FORMAT_NODE);
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<mpv_event_log_message *>(event.data);
        // Engine lines quote stream URLs, which carry the login.
        qCWarning(logPlayer).noquote() << QStringLiteral("[mpv/%1] %2")
                                              .arg(QString::fromUtf8(message->prefix),
                                                  maskStreamCredentials(QString::fromUtf8(message->text).trimmed()));
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::handleProperty(const mpv_event_property &property)
{
    const QByteArray name(property.name);
    if (name == "pause") {
        setPlaybackFlags(property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data), m_loadedEntryId);
    } else if (name == "time-pos") {
        const qint64 position = secondsToMs(property);
        if (position != m_positionMs) {
            m_positionMs = position;
            Q_EMIT positionChanged();
        }
    } else if (name == "duration") {
        const qint64 duration = secondsToMs(property);
        if (duration != m_durationMs) {
            m_durationMs = duration;
            Q_EMIT durationChanged();
        }
    } else if (name == "volume" && property.format == MPV_FORMAT_DOUBLE) {
        m_volume = *static_cast<double *>(property.data);
        Q_EMIT volumeChanged();
    } else if (name == "speed" && property.format == MPV_FORMAT_DOUBLE) {
        setRateValue(*static_cast<double *>(property.data));
    } else if (name == "track-list") {
        setTrackList(
            property.format == MPV_FORMAT_NODE ? tracksOf(*static_cast<mpv_node *>(property.data)) : QVariantList());
    }
}

void MpvPlayer::handleVideoSize(const mpv_event_property &property)
{
    // Without video the engine has no parameters to give: no picture.
    int width = 0;
    int height = 0;
    const auto *params = static_cast<const mpv_node *>(property.data);
    if (property.format == MPV_FORMAT_NODE && params->format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list &fields = *params->u.list;
        for (int i = 0; i < fields.num; ++i) {
            if (fields.values[i].format != MPV_FORMAT_INT64)
                continue;
            const QByteArray key(fields.keys[i]);
            if (key == "dw")
                width = int(fields.values[i].u.int64);
            else if (key == "dh")
                height = int(fields.values[i].u.int64);
        }
    }
    setVideoSize(width, height);
}

void MpvPlayer::setHasMedia(bool hasMedia)
{
    if (hasMedia == m_hasMedia)
        return;
    m_hasMedia = hasMedia;
    Q_EMIT hasMediaChanged();
}

void MpvPlayer::setRateValue(double rate)
{
    if (rate == m_rate)
        return;
    m_rate = rate;
    Q_EMIT rateChanged();
}

void MpvPlayer::setVideoSize(int width, int height)
{
    if (width == m_videoWidth && height == m_videoHeight)
        return;
    m_videoWidth = width;
    m_videoHeight = height;
    Q_EMIT videoParamsChanged();
}

void MpvPlayer::setTrackList(const QVariantList &tracks)
{
    QVariantList audio;
    QVariantList subtitles;
    for (const QVariant &track : tracks) {
        const QString type = track.toMap().value(QStringLiteral("type")).toString();
        if (type == u"audio")
            audio.append(track);
        else if (type == u"sub")
            subtitles.append(track);
    }
    if (audio == m_audioTracks && subtitles == m_subtitleTracks)
        return;
    m_audioTracks = audio;
    m_subtitleTracks = subtitles;
    Q_EMIT tracksChanged();
}

void MpvPlayer::setPlaybackFlags(bool paused, qint64 loadedEntryId)
{
    const bool wasPlaying = playing();
    m_paused = paused;
    m_loadedEntryId = loadedEntryId;
    if (wasPlaying != playing())
        Q_EMIT playingChanged();
}

void MpvPlayer::handleCommandReply(quint64 replyId, int error, qint64 entryId)
{
    if (m_pendingOpen.reply && replyId == m_pendingOpen.commandId) {
        if (error < 0) {
            finishPendingOpen(errorText(error));
            return;
        }
        m_pendingOpen.entryId = entryId;
        settlePendingOpen();
        return;
    }
    const QPointer<MpvReply> reply = m_commandReplies.take(replyId);
    if (reply)
        Q_EMIT reply->finished(error < 0 ? errorText(error) : QString());
}

void MpvPlayer::handleFileLoaded()
{
    setPlaybackFlags(m_paused, m_startedEntryId);
    // Set before the open is settled, so that its caller already sees it.
    setHasMedia(true);
    settlePendingOpen();
}

void MpvPlayer::handleEndFile(qint64 entryId, int reason, int error)
{
    if (entryId == m_activeEntryId)
        m_activeEntryId = 0;
    if (entryId == m_loadedEntryId) {
        setPlaybackFlags(m_paused, 0);
        setVideoSize(0, 0);
    }
    if (reason == MPV_END_FILE_REASON_ERROR) {
        // A failed file leaves nothing playable; an older file failing late
        // says nothing about the one started after it.
        if (entryId == m_startedEntryId)
            setHasMedia(false);
        m_failedEntryId = entryId;
        m_failedEntryError = errorText(error);
        Q_EMIT errorMessage(m_failedEntryError);
    }
    if (m_pendingOpen.reply && m_pendingOpen.entryId == entryId) {
        if (reason == MPV_END_FILE_REASON_ERROR)
            settlePendingOpen();
        else
            finishPendingOpen(QStringLiteral("playback ended before the file loaded"));
    }
    Q_EMIT fileEnded();
}

void MpvPlayer::settlePendingOpen()
{
    const qint64 entryId = m_pendingOpen.entryId;
    if (!m_pendingOpen.reply || entryId == 0)
        return;
    if (m_loadedEntryId == entryId)
        finishPendingOpen(QString());
    else if (m_failedEntryId == entryId)
        finishPendingOpen(m_failedEntryError);
}

void MpvPlayer::finishPendingOpen(const QString &error)
{
    const QPointer<MpvReply> reply = std::exchange(m_pendingOpen, {}).reply;
    if (reply)
        Q_EMIT reply->finished(error);
}

quint64 MpvPlayer::sendCommand(const QStringList &arguments)
{
    std::vector<QByteArray> utf8;
    utf8.reserve(arguments.size());
    for (const QString &argument : arguments)
        utf8.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : utf8)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    const quint64 id = m_nextReplyId++;
    mpv_command_async(m_mpv, id, argv.data());
    return id;
}

QCoro::Task<> MpvPlayer::command(QStringList arguments)
{
    MpvReply reply;
    m_commandReplies.insert(sendCommand(arguments), &reply);
    const QString error = co_await qCoro(&reply, &MpvReply::finished);
    if (!error.isEmpty())
        throw MpvError(error.toStdString());
}

void MpvPlayer::setStringAsync(const char *name, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const char *data = utf8.constData();
    mpv_set_property_async(m_mpv, observedProperty, name, MPV_FORMAT_STRING, &data);
}

void MpvPlayer::applyRequestHeaders(const Headers &headers)
{
    // Per-file options of loadfile are spelt differently across libmpv
    // versions; the global options apply to the next load just as well, as
    // requests are handled in the order they are made. The agent has its own
    // option (else the engine sends its default); every other header goes into
    // the list of extra fields, which sends nothing when empty, unlike the
    // referrer option, which would send an empty Referer.
    QString userAgent = m_defaultUserAgent;
    std::vector<QByteArray> fields;
    for (const auto &[name, value] : headers) {
        if (name.compare(u"User-Agent", Qt::CaseInsensitive) == 0)
            userAgent = value;
        else
            fields.push_back((name + QStringLiteral(": ") + value).toUtf8());
    }
    setStringAsync("user-agent", userAgent);
    std::vector<mpv_node> nodes(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        nodes[i].format = MPV_FORMAT_STRING;
        nodes[i].u.string = fields[i].data();
    }
    mpv_node_list list {};
    list.num = int(nodes.size());
    list.values = nodes.data();
    mpv_node node {};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    mpv_set_property_async(m_mpv, observedProperty, "http-header-fields", MPV_FORMAT_NODE, &node);
}

QCoro::Task<> MpvPlayer::open(QString url, Headers headers)
{
    QPointer<MpvPlayer> self(this);
    finishPendingOpen(QStringLiteral("replaced by a newer open"));
    applyRequestHeaders(headers);
    // Track ids belong to a file; the next one starts from the engine's choice.
    setStringAsync("aid", QStringLiteral("auto"));
    setStringAsync("sid", QStringLiteral("auto"));
    setTrackChoice(QStringLiteral("auto"), QStringLiteral("auto"));
    // The engine keeps its pause across files; a title the user picks plays.
    // The engine applies the request before the load, but its notice of the
    // change may come after the file-loaded event, which settles the open:
    // the flag takes the requested state now, so the caller sees it playing.
    setStringAsync("pause", QStringLiteral("no"));
    setPlaybackFlags(false, m_loadedEntryId);
    MpvReply reply;
    const QStringList load { QStringLiteral("loadfile"), url, QStringLiteral("replace") };
    m_pendingOpen = { &reply, sendCommand(load), 0 };
    const QString error = co_await qCoro(&reply, &MpvReply::finished);
    if (!error.isEmpty())
        throw MpvError(error.toStdString());
}

QCoro::Task<> MpvPlayer::stop()
{
    QPointer<MpvPlayer> self(this);
    finishPendingOpen(QStringLiteral("stopped"));
    const QStringList stopCommand { QStringLiteral("stop") };
    co_await command(stopCommand);
    if (!self)
        co_return;
    // The command empties the engine's list; callers see that at once.
    setHasMedia(false);
    // The engine ends a running file after answering; the caller expects it
    // gone. A missed notice must not hang the caller.
    const std::chrono::milliseconds noticeLimit = std::chrono::seconds(2);
    while (self && m_activeEntryId != 0)
        if (!co_await signalWithin(this, &MpvPlayer::fileEnded, noticeLimit))
            break;
}

QStringList MpvPlayer::seekArguments(qint64 positionMs)
{
    return { QStringLiteral("seek"), QString::number(positionMs / 1000.0, 'f', 3), QStringLiteral("absolute") };
}

QCoro::Task<> MpvPlayer::seekTo(qint64 positionMs)
{
    const QStringList seekCommand = seekArguments(positionMs);
    co_await command(seekCommand);
}

QCoro::Task<> MpvPlayer::setRate(double rate)
{
    QPointer<MpvPlayer> self(this);
    const QStringList setSpeed { QStringLiteral("set"), QStringLiteral("speed"), QString::number(rate, 'f', 6) };
    co_await command(setSpeed);
    // The engine's notice of the new speed can come after the command's
    // answer; the caller of an awaited change already sees it.
    if (self)
        setRateValue(rate);
}

void MpvPlayer::play()
{
    setStringAsync("pause", QStringLiteral("no"));
}

void MpvPlayer::pause()
{
    setStringAsync("pause", QStringLiteral("yes"));
}

void MpvPlayer::seek(qint64 positionMs)
{
    sendCommand(seekArguments(positionMs));
}

void MpvPlayer::setVolume(double volume)
{
    setStringAsync("volume", QString::number(std::clamp(volume, 0.0, 100.0), 'f', 3));
}

void MpvPlayer::selectAudioTrack(const QString &id)
{
    setStringAsync("aid", id);
    setTrackChoice(id, m_subtitleTrackId);
}

void MpvPlayer::selectSubtitleTrack(const QString &id)
{
    setStringAsync("sid", id);
    setTrackChoice(m_audioTrackId, id);
}

void MpvPlayer::setTrackChoice(const QString &audio, const QString &subtitle)
{
    if (audio == m_audioTrackId && subtitle == m_subtitleTrackId)
        return;
    m_audioTrackId = audio;
    m_subtitleTrackId = subtitle;
    Q_EMIT tracksChanged();
}

} // namespace korvu

#include "mpv_player.moc"
