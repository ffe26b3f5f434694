// The player session: putting media into the one player with the right
// request headers, proving that it shows a picture where that matters,
// falling back through candidate URLs, live channels with their container
// fallback, movies and episodes with resume and progress tracking, the
// detail texts of movies and series, closing and the playback rate.
#include "app/korvu_native_shell.h"

#include "app/episode_order.h"
#include "app/record_lookup.h"
#include "app/tv_trace.h"
#include "domain/media_candidates.h"
#include "platform/signal_wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <qcoro/qcorotimer.h>

#include <algorithm>

namespace korvu {

namespace {

// A movie or episode that shows no picture within this much quiet is given up.
constexpr std::chrono::milliseconds vodValidationTimeout = std::chrono::seconds(12);
// After the frame that places the surface, the render context needs a moment.
constexpr std::chrono::milliseconds surfaceAttachPause { 80 };
// A surface that draws no frame (hidden window) does not hold an open back longer.
constexpr std::chrono::milliseconds surfaceFrameWaitLimit { 1000 };
// How long a channel's guide load waits for the channel's first picture.
constexpr std::chrono::milliseconds guideAfterPictureLimit { 1500 };

const QString idleTitle = QStringLiteral("Scegli qualcosa da guardare.");

// Everything but ts, an empty value included, leads to ts, so the result is never the container
// that was passed in.
QString otherLiveContainer(const QString &container)
{
    return container == u"ts" ? QStringLiteral("m3u8") : QStringLiteral("ts");
}

} // namespace

// The connections are kept so that releasePlayer can cut them before the player goes.
void KorvuNativeShell::subscribeToPlayer()
{
    MpvPlayer *player = m_player.get();
    // These overwrite whatever the operations last reported.
    m_subscriptions = {
        connect(player, &MpvPlayer::errorMessage, this,
            [this](const QString &message) { setStatusMessage(QStringLiteral("Player error: ") + message); }),
        connect(player, &MpvPlayer::playingChanged, this,
            [this] {
                // The stop that starts an open is no pause of the user's.
                if (m_mediaOpening)
                    return;
                setStatusMessage(m_player->playing() ? QStringLiteral("In riproduzione") : QStringLiteral("In pausa"));
            }),
        connect(player, &MpvPlayer::videoParamsChanged, this,
            [this] {
                // Parameters can change before a size is known; only a real picture ends the
                // opening state. For live channels, which are opened without validation, this is
                // the usual way it ends.
                if (playerShowsPicture())
                    setMediaOpening(false);
            }),
    };
}

void KorvuNativeShell::releasePlayer()
{
    // The connections go before the player does, so nothing it emits while being destroyed reaches
    // the handlers, which use m_player. The position source is dropped only if it is this
    // player's; another one stays in place.
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
    if (m_positionSource == &m_playerPosition)
        m_positionSource = nullptr;
    m_player.reset();
}

std::chrono::milliseconds KorvuNativeShell::scaled(std::chrono::milliseconds duration) const
{
    // At a time scale of 0.5 the 80 ms pause becomes 40 ms. At 0.001 it would round to 0, and the
    // lower bound makes it 1 ms, so a scaled wait never vanishes.
    return std::chrono::milliseconds(std::max<qint64>(1, qRound64(duration.count() * m_services.clock->timeScale())));
}

void KorvuNativeShell::setVideoController(QObject *surface)
{
    if (m_videoController == surface)
        return;
    m_videoController = surface;
    Q_EMIT videoControllerChanged();
}

QVariantMap KorvuNativeShell::selectedChannelMap() const
{
    if (!m_selectedChannel)
        return {};
    return { { QStringLiteral("streamId"), m_selectedChannel->id }, { QStringLiteral("name"), m_selectedChannel->name },
        { QStringLiteral("categoryId"), m_selectedChannel->categoryId },
        { QStringLiteral("streamIcon"), m_selectedChannel->streamIcon } };
}

void KorvuNativeShell::setSelectedChannel(const std::optional<LiveChannel> &channel)
{
    if (m_selectedChannel == channel)
        return;
    m_selectedChannel = channel;
    Q_EMIT selectedChannelChanged();
    // The live programme window is the selected channel's.
    Q_EMIT liveProgrammesChanged();
}

void KorvuNativeShell::setFullscreenLive(bool on)
{
    assign(m_fullscreenLive, on, &KorvuNativeShell::fullscreenLiveChanged);
}

void KorvuNativeShell::setNowPlayingTitle(const QString &title)
{
    assign(m_nowPlayingTitle, title, &KorvuNativeShell::nowPlayingTitleChanged);
}

QCoro::Task<bool> KorvuNativeShell::openMedia(QString url, QString title, MediaOpenOptions options)
{
    setNowPlayingTitle(title);
    setStatusMessage(QStringLiteral("Apertura: ") + title);
    // Has to be set before the open, whose first step may stop the old media: the playingChanged
    // handler keeps quiet while this flag is on, and otherwise that stop would replace the opening
    // message with a pause.
    setMediaOpening(true);
    co_return co_await openMediaKitMedia(std::move(url), std::move(options));
}

QCoro::Task<> KorvuNativeShell::stopPlayerQuietly()
{
    // An engine error ends here, so callers go on as if the stop had worked. They must have
    // checked that there is a player, and must check afterwards that the shell still exists.
    try {
        co_await m_player->stop();
    } catch (const MpvError &) {
        // The next open replaces whatever is left.
    }
}

int KorvuNativeShell::beginPlayRequest()
{
    // Tracking of the old title ends before anything can replace its media. Raising the serial
    // then makes each earlier request stale: an open that began with 4 finds 5 after its next wait
    // and gives up.
    endPlaybackTracking();
    return ++m_playRequestSerial;
}

// False means either that the open failed or that a newer request took over, so callers compare
// the serial themselves before they report a failure or try another URL. Without validation, true
// means only that the engine accepted the media.
QCoro::Task<bool> KorvuNativeShell::openMediaKitMedia(QString url, MediaOpenOptions options)
{
    QPointer<KorvuNativeShell> alive(this);
    MpvPlayer *player = m_player.get();
    if (!player)
        co_return false;
    // A newer play request owns the player from the moment it starts: this
    // open then neither opens, seeks nor stops anything more.
    const int serial = m_playRequestSerial;
    // The pointer is tested first, so the serial is not read from a shell that has been destroyed.
    // This has to be asked again after each wait before going on.
    const auto current = [&] { return alive && m_playRequestSerial == serial; };
    if (player->playing() || player->hasMedia()) {
        co_await stopPlayerQuietly();
        if (!current())
            co_return false;
    }
    // Without an active profile the media is opened with no extra headers.
    const MpvPlayer::Headers headers = m_activeProfile ? mediaHttpHeaders(url, m_activeProfile) : MediaHeaders {};
    try {
        co_await player->open(url, headers);
    } catch (const MpvError &) {
        // A superseded open leaves the flag alone, since by then it belongs to the newer request.
        if (current())
            setMediaOpening(false);
        co_return false;
    }
    if (!current())
        co_return false;
    // No position, or one of 0, needs no seek. The seek follows the open because there must be
    // media to move in.
    if (options.startAtMs && *options.startAtMs >= 1) {
        const qint64 startAt = *options.startAtMs;
        try {
            co_await player->seekTo(startAt);
        } catch (const MpvError &) {
            // Playing from the beginning beats not playing.
        }
        if (!current())
            co_return false;
    }
    // Live channels leave here with the opening flag still on; the first picture or playLive takes
    // it down later.
    if (!options.validatePlayback)
        co_return true;
    const std::chrono::milliseconds timeout = options.validationTimeout;
    const bool shown = co_await waitForMediaKitVideoFrame(timeout);
    if (!current())
        co_return false;
    // The wait is over whether or not a picture came, so the flag goes down in both cases.
    setMediaOpening(false);
    if (shown)
        co_return true;
    // Media that showed nothing may still be running, for instance as sound alone; it is stopped
    // before the caller reports the failure or tries its next candidate.
    co_await stopPlayerQuietly();
    co_return false;
}

bool KorvuNativeShell::playerShowsPicture() const
{
    // Both sides must be at least 1, as a size of zero means that no picture has been decoded yet.
    // Without a player the answer is false.
    return m_player && m_player->videoWidth() >= 1 && m_player->videoHeight() >= 1;
}

QCoro::Task<bool> KorvuNativeShell::waitForMediaKitVideoFrame(std::chrono::milliseconds timeout)
{
    QPointer<KorvuNativeShell> alive(this);
    if (playerShowsPicture())
        co_return true;
    // The player may be released during the wait; this pointer then turns null and ends the loop,
    // where a plain one would dangle.
    QPointer<MpvPlayer> player = m_player.get();
    const std::chrono::milliseconds quiet = scaled(timeout);
    // Every change of the video parameters restarts the wait; a stream that
    // has gone quiet for the whole time-out has shown what it will show.
    while (player) {
        MpvPlayer *sender = player.data();
        // With a limit of 12 seconds, a change after 5 seconds that brings no picture starts a
        // fresh 12, so the wait gives up at 17 seconds at the earliest. The limit is one of
        // silence, not of total time.
        const bool changed = co_await signalWithin(sender, &MpvPlayer::videoParamsChanged, quiet);
        if (!alive)
            co_return false;
        if (!changed || playerShowsPicture())
            break;
    }
    // Asked afresh instead of relying on how the loop ended, so a picture that arrived just as the
    // time ran out still counts.
    co_return playerShowsPicture();
}

QCoro::Task<> KorvuNativeShell::waitForPlayerSurfaceAttach()
{
    QPointer<KorvuNativeShell> alive(this);
    const auto *surface = qobject_cast<QQuickItem *>(m_videoController.data());
    // Without a surface, or with one that is not in a window, there is no frame to wait for and
    // only the short pause remains.
    if (QQuickWindow *window = surface ? surface->window() : nullptr) {
        // Asks for a new frame. An idle window might not draw one by itself, and the wait would
        // then run to its limit.
        window->update();
        const std::chrono::milliseconds limit = scaled(surfaceFrameWaitLimit);
        co_await signalWithin(window, &QQuickWindow::frameSwapped, limit);
        if (!alive)
            co_return;
    }
    // The timer lives in the coroutine's own frame and so survives the suspension. Nothing of the
    // shell is used after it, which is why no further check follows.
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(scaled(surfaceAttachPause));
    co_await pause;
}

QCoro::Task<bool> KorvuNativeShell::openVodMedia(QStringList candidates, QString title, std::optional<qint64> startAtMs)
{
    QPointer<KorvuNativeShell> alive(this);
    // Only read here: the caller has already begun the request, and raising the serial again would
    // make the caller itself stale.
    const int serial = m_playRequestSerial;
    // The first occurrence of each URL stays, so the order of preference is kept: a, b, a becomes
    // a, b. A repeated URL without a picture would cost another full validation time.
    candidates.removeDuplicates();
    const qsizetype count = candidates.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString url = candidates.at(i);
        traceTv(QStringLiteral("open vod title=\"%1\" candidate=%2/%3 url=\"%4\"")
                    .arg(title)
                    .arg(i + 1)
                    .arg(count)
                    .arg(url));
        // Each candidate is validated and starts at the same position, so falling back to another
        // URL does not lose the resume point.
        const MediaOpenOptions options { startAtMs, true, vodValidationTimeout };
        const bool opened = co_await openMedia(url, title, options);
        // An open that was superseded also returns false. Without this check the loop would take
        // that for a bad URL and open the next candidate over the newer request.
        if (!alive || m_playRequestSerial != serial)
            co_return false;
        if (opened) {
            // The playing flag says nothing while a title opens.
            setStatusMessage(m_player->playing() ? QStringLiteral("In riproduzione") : QStringLiteral("In pausa"));
            co_return true;
        }
    }
    // All candidates failed. The message is left to the caller, which knows whether it was a movie
    // or an episode.
    co_return false;
}

void KorvuNativeShell::playLive(qint64 streamId)
{
    if (const auto channel = findById(m_liveChannels, streamId))
        playLive(*channel);
}

QCoro::Task<> KorvuNativeShell::playLive(LiveChannel channel)
{
    QPointer<KorvuNativeShell> alive(this);
    if (!m_activeProfile)
        co_return;
    // Taken before the first wait; each wait below is followed by a comparison with it, so an
    // older channel change cannot overwrite the status or guide of a newer one.
    const int serial = beginPlayRequest();
    traceTv(QStringLiteral("play live channel=%1 id=%2").arg(channel.name).arg(channel.id));
    setSelectedChannel(channel);
    setFullscreenLive(true);
    setNowPlayingTitle(channel.name);

    // The profile's container first; the other one only after the engine has
    // refused the first, since live opens are not validated.
    QList<XtreamProfile> candidates { *m_activeProfile };
    XtreamProfile other = *m_activeProfile;
    // A profile set to ts gives the candidates ts and m3u8, one set to m3u8 the reverse. Only this
    // copy changes; the active profile keeps its container.
    other.liveContainer = otherLiveContainer(m_activeProfile->liveContainer);
    if (other.liveContainer != m_activeProfile->liveContainer)
        candidates.append(other);

    bool played = false;
    for (const XtreamProfile &candidate : std::as_const(candidates)) {
        traceTv(QStringLiteral("try live container=%1 channel=%2").arg(candidate.liveContainer, channel.name));
        // The container is part of the profile, so the address has to come from a client made for
        // this candidate.
        const QString url = clientFor(candidate).liveUrl(channel);
        const QString title = channel.name;
        const bool opened = co_await openMedia(url, title);
        if (!alive || m_playRequestSerial != serial)
            co_return;
        if (opened) {
            setStatusMessage(
                QStringLiteral("In riproduzione: %1 (%2)").arg(channel.name, candidate.liveContainer.toUpper()));
            played = true;
            break;
        }
    }
    if (played) {
        // Only a channel the engine accepted is recorded here; a refused one is not.
        recordRecentLiveChannel(channel.id);
        // The guide's requests and parsing would compete with the decoder for
        // the first picture; they wait for it, briefly.
        co_await waitForMediaKitVideoFrame(guideAfterPictureLimit);
        if (!alive || m_playRequestSerial != serial)
            co_return;
        // Shown by now, or a stream without video that has nothing to show.
        setMediaOpening(false);
    } else {
        setStatusMessage(QStringLiteral("Riproduzione live non riuscita: ") + channel.name);
    }
    // The guide shows what is on whether or not the channel plays.
    loadChannelEpg(channel);
}

std::optional<qint64> KorvuNativeShell::resumePosition(const ProgressMap &saved, qint64 id, bool fromStart) const
{
    const auto progress = saved.value(id);
    // No position means play from the start: because that was asked for, because nothing is saved,
    // or because the saved progress says it cannot be resumed.
    if (fromStart || !progress || !progress->canResume())
        return std::nullopt;
    return progress->positionMs;
}

QCoro::Task<> KorvuNativeShell::playMovie(VodMovie movie, bool fromStart)
{
    QPointer<KorvuNativeShell> alive(this);
    if (!m_activeProfile)
        co_return;
    const int serial = beginPlayRequest();
    setFullscreenLive(false);
    const std::optional<qint64> startAt = resumePosition(m_movieProgress, movie.id, fromStart);
    // Noted before the open and so kept even if the movie fails to play; the list of recent movies
    // is extended only after a successful open.
    setLastVodMovie(movie.id);
    const QStringList candidates = vodPlayUrls(*m_activeProfile, movie);
    const QString title = movie.name;
    const bool opened = co_await openVodMedia(candidates, title, startAt);
    // A superseded request ends without a word, since the status line already belongs to the newer
    // one.
    if (!alive || m_playRequestSerial != serial)
        co_return;
    if (opened) {
        // Tracked from the moment it plays, so that nothing but this movie's
        // own position is ever saved as its progress.
        beginMovieTracking(movie.id);
        recordRecentMovie(movie.id);
        co_return;
    }
    setStatusMessage(QStringLiteral("Riproduzione film non riuscita: ") + movie.name);
}

QCoro::Task<> KorvuNativeShell::playEpisode(SeriesEpisode episode, bool fromStart)
{
    QPointer<KorvuNativeShell> alive(this);
    if (!m_activeProfile)
        co_return;
    const int serial = beginPlayRequest();
    // Without an open series the episode plays under its own title, and neither the recent series
    // nor the last episode is noted. With one, both are noted before the open, whatever its
    // result.
    const std::optional<SeriesShow> series = m_selectedSeries;
    if (series)
        recordRecentSeries(series->id);
    setFullscreenLive(false);
    const std::optional<qint64> startAt = resumePosition(m_episodeProgress, episode.id, fromStart);
    if (series)
        setLastVodEpisode(episode.id, series->id);
    const QString title = series ? series->name + QStringLiteral(" - ") + episode.title : episode.title;
    const QStringList candidates = episodePlayUrls(*m_activeProfile, episode);
    const bool opened = co_await openVodMedia(candidates, title, startAt);
    if (!alive || m_playRequestSerial != serial)
        co_return;
    if (opened) {
        beginEpisodeTracking(episode.id);
        co_return;
    }
    setStatusMessage(QStringLiteral("Riproduzione episodio non riuscita: ") + episode.title);
}

void KorvuNativeShell::playMovieById(qint64 movieId, bool fromStart)
{
    if (const auto movie = findById(m_movies, movieId))
        playMovie(*movie, fromStart);
}

void KorvuNativeShell::playEpisodeById(qint64 episodeId, bool fromStart)
{
    // Looks only among the episodes now loaded, so an id that belongs to another series does
    // nothing.
    if (const auto episode = findById(m_episodes, episodeId))
        playEpisode(*episode, fromStart);
}

void KorvuNativeShell::cacheMovieDetail(qint64 movieId, const VodDetailData &detail)
{
    // Empty texts are stored as well: previews ask whether the id is in the cache, so a movie
    // without a plot is not requested again each time it is focused.
    m_moviePlotCache.insert(movieId, detail.plot);
    m_movieGenreCache.insert(movieId, detail.genre);
    Q_EMIT genreCachesChanged();
}

void KorvuNativeShell::cacheSeriesDetail(qint64 seriesId, const SeriesDetailData &detail)
{
    // Only the texts are kept, not the episodes; openSeries therefore asks the panel again each
    // time.
    m_seriesPlotCache.insert(seriesId, detail.plot);
    m_seriesGenreCache.insert(seriesId, detail.genre);
    Q_EMIT genreCachesChanged();
}

QCoro::Task<> KorvuNativeShell::openMovie(VodMovie movie)
{
    if (m_tvShell)
        saveLastMovieId(movie.id);
    setSection(AppSection::movies);
    m_selectedMovie = movie;
    // With no cached plot, the text of the current preview fills the space until the detail
    // arrives. The genre has no such substitute and stays empty.
    m_selectedMoviePlot = m_moviePlotCache.value(movie.id, m_previewPlot);
    m_selectedMovieGenre = m_movieGenreCache.value(movie.id);
    Q_EMIT selectedMovieChanged();
    // The detail's keys start on its first action, not where the grid was.
    setSelectionIndex(0);
    setNowPlayingTitle(movie.name);
    setStatusMessage(QStringLiteral("Dettaglio film: ") + movie.name);
    // One blank text is enough to fetch: a cached plot with an empty genre still leads to a
    // request, and a text of spaces counts as blank.
    if (!m_activeProfile || (!m_selectedMoviePlot.trimmed().isEmpty() && !m_selectedMovieGenre.trimmed().isEmpty()))
        co_return;
    // Taken before the request so that an answer arriving after a change of profile can be
    // recognised and kept out of the caches.
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    try {
        const XtreamClient client = clientFor(*m_activeProfile);
        const VodDetailData detail = co_await client.vodDetail(movie);
        if (!ticket.isCurrent())
            co_return;
        cacheMovieDetail(movie.id, detail);
        // The answer is worth caching even if another movie has been opened meanwhile, but the
        // visible texts may change only for the movie still selected.
        if (!m_selectedMovie || m_selectedMovie->id != movie.id)
            co_return;
        m_selectedMoviePlot = detail.plot;
        m_selectedMovieGenre = detail.genre;
        Q_EMIT selectedMovieChanged();
    } catch (const std::exception &) {
        // The texts stay as they were.
    }
}

QCoro::Task<> KorvuNativeShell::openSeries(SeriesShow series)
{
    // Without a profile nothing changes at all, as the episodes could not be loaded; a movie's
    // detail does open in that case.
    if (!m_activeProfile)
        co_return;
    if (m_tvShell)
        saveLastSeriesId(series.id);
    recordRecentSeries(series.id);
    m_selectedSeries = series;
    m_selectedSeriesPlot = m_seriesPlotCache.value(series.id, m_previewPlot);
    m_selectedSeriesGenre = m_seriesGenreCache.value(series.id);
    Q_EMIT selectedSeriesChanged();
    setSelectionIndex(0);
    // The previous series' episodes go before the request, so they are not shown or played under
    // the new title while it loads.
    m_episodes.clear();
    Q_EMIT episodesChanged();
    assign(m_episodesLoading, true, &KorvuNativeShell::episodesLoadingChanged);
    setStatusMessage(QStringLiteral("Caricamento episodi: ") + series.name);
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    try {
        const XtreamClient client = clientFor(*m_activeProfile);
        const SeriesDetailData detail = co_await client.seriesDetail(series);
        if (!ticket.isCurrent())
            co_return;
        cacheSeriesDetail(series.id, detail);
        // If another series was opened meanwhile, the answer has only filled the cache and its
        // episodes are dropped.
        if (m_selectedSeries && m_selectedSeries->id == series.id) {
            m_selectedSeriesPlot = detail.plot;
            m_selectedSeriesGenre = detail.genre;
            Q_EMIT selectedSeriesChanged();
            m_episodes = seasonOrdered(detail.episodes);
            Q_EMIT episodesChanged();
            setStatusMessage(QStringLiteral("Episodi caricati: %1 (%2)").arg(series.name).arg(detail.episodes.size()));
        }
    } catch (const std::exception &error) {
        // After a change of profile, the failure of an old request is not reported.
        if (!ticket.isCurrent())
            co_return;
        setStatusMessage(QStringLiteral("Episodi non caricati: ") + QString::fromUtf8(error.what()));
    }
    assign(m_episodesLoading, false, &KorvuNativeShell::episodesLoadingChanged);
}

void KorvuNativeShell::openMovieById(qint64 movieId)
{
    if (const auto movie = findById(m_movies, movieId))
        openMovie(*movie);
}

void KorvuNativeShell::openSeriesById(qint64 seriesId)
{
    if (const auto series = findById(m_series, seriesId))
        openSeries(*series);
}

QCoro::Task<> KorvuNativeShell::continueSeries(SeriesShow series, qint64 episodeId)
{
    QPointer<KorvuNativeShell> alive(this);
    // The section change has to finish first: it may stop the player and it resets selection and
    // preview, which would undo what openSeries sets up.
    co_await changeSectionTask(AppSection::series);
    if (!alive)
        co_return;
    // Awaited because the lookup below needs the loaded list. If the loading fails the list stays
    // empty, the episode is not found and nothing plays.
    co_await openSeries(series);
    if (!alive)
        co_return;
    // An episode the panel no longer lists leaves the series open, unplayed.
    const std::optional<SeriesEpisode> episode = findById(m_episodes, episodeId);
    if (!episode)
        co_return;
    const SeriesEpisode resumed = *episode;
    // False lets playback resume from the saved position, if there is one.
    co_await playEpisode(resumed, false);
}

void KorvuNativeShell::continueSeriesById(qint64 seriesId, qint64 episodeId)
{
    if (const auto series = findById(m_series, seriesId))
        continueSeries(*series, episodeId);
}

void KorvuNativeShell::setPreview(std::optional<qint64> itemId, const QString &plot, bool loading)
{
    // The id tells pending requests whose preview is on show: previewDetailAt compares it after
    // its wait and leaves the preview alone when it has moved on.
    m_previewItemId = itemId;
    m_previewPlot = plot;
    m_previewLoading = loading;
    Q_EMIT previewChanged();
}

// One course for movies and series, which differ only in the cache, the request and the method
// that stores the answer. The list comes by value because a coroutine may outlive its caller's
// variables; the plot cache is read only before the first wait.
template<typename Record, typename Detail>
QCoro::Task<> KorvuNativeShell::previewDetailAt(QList<Record> list, int index, const QHash<qint64, QString> *plotCache,
    QCoro::Task<Detail> (XtreamClient::*fetch)(const Record &) const,
    void (KorvuNativeShell::*cache)(qint64, const Detail &))
{
    if (list.isEmpty())
        co_return;
    // An index outside the list goes to its nearest end: in a list of 5, an index of 9 becomes 4
    // and -1 becomes 0. The test for an empty list must come first, as the clamp would otherwise
    // have an upper bound of -1.
    const Record item = list.at(std::clamp(index, 0, int(list.size()) - 1));
    // Tests for the key and not for text, so a plot known to be empty also answers without a
    // request.
    if (plotCache->contains(item.id)) {
        setPreview(item.id, plotCache->value(item.id), false);
        co_return;
    }
    // Shows as loading only if there is a profile to load with; otherwise no answer would ever
    // come to end it.
    setPreview(item.id, QString(), m_activeProfile.has_value());
    if (!m_activeProfile)
        co_return;
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    try {
        const XtreamClient client = clientFor(*m_activeProfile);
        const Detail detail = co_await (client.*fetch)(item);
        if (!ticket.isCurrent())
            co_return;
        (this->*cache)(item.id, detail);
        // When the focus has moved from one title to the next during the request, the late answer
        // stays in the cache and does not replace the newer preview.
        if (m_previewItemId == item.id)
            setPreview(item.id, detail.plot, false);
    } catch (const std::exception &) {
        // A preview that could not load only stops loading.
        if (ticket.isCurrent() && m_previewItemId == item.id)
            setPreview(item.id, m_previewPlot, false);
    }
}

QCoro::Task<> KorvuNativeShell::previewMovieAt(int index)
{
    // The index counts in the list as it is at this moment; the coroutine keeps its own copy, so a
    // later change of filter does not shift it.
    return previewDetailAt(currentMovieBrowseList(), index, &m_moviePlotCache, &XtreamClient::vodDetail,
        &KorvuNativeShell::cacheMovieDetail);
}

QCoro::Task<> KorvuNativeShell::previewSeriesAt(int index)
{
    return previewDetailAt(
        filteredSeries(), index, &m_seriesPlotCache, &XtreamClient::seriesDetail, &KorvuNativeShell::cacheSeriesDetail);
}

void KorvuNativeShell::previewLiveChannelAt(int index)
{
    const QList<LiveChannel> channels = filteredLive();
    // An empty category also clears the selected channel and its programmes, so nothing from the
    // category shown before stays on screen.
    if (channels.isEmpty()) {
        setSelectionIndex(0);
        setSelectedChannel(std::nullopt);
        setChannelProgrammes({});
        setNowPlayingTitle(idleTitle);
        setStatusMessage(QStringLiteral("Nessun canale disponibile per questa categoria."));
        return;
    }
    const int i = std::clamp(index, 0, int(channels.size()) - 1);
    const LiveChannel channel = channels.at(i);
    setSelectionIndex(i);
    // Returning to the channel already selected does not load its guide again or record it anew.
    // If its programmes are still empty, the code goes on and the guide is requested once more.
    if (m_selectedChannel && m_selectedChannel->id == channel.id && !m_channelProgrammes.isEmpty())
        return;
    // Selecting a channel here changes the title, the guide and the recent channels, but does not
    // open it in the player; that takes playLive.
    setSelectedChannel(channel);
    setNowPlayingTitle(channel.name);
    setStatusMessage(QStringLiteral("Canale selezionato: ") + channel.name);
    recordRecentLiveChannel(channel.id);
    loadChannelEpg(channel);
}

QCoro::Task<> KorvuNativeShell::closePlayerTask()
{
    QPointer<KorvuNativeShell> alive(this);
    // Closing is the newest request: an open still pending is cancelled, and
    // the stop also ends one that the engine has not finished loading.
    beginPlayRequest();
    if (m_player) {
        co_await stopPlayerQuietly();
        if (!alive)
            co_return;
    }
    // Set only after the stop, because the player may report a pause while it stops; the closing
    // message then has the last word.
    setPlayerFocusMode(false);
    setMediaOpening(false);
    setNowPlayingTitle(idleTitle);
    setStatusMessage(QStringLiteral("Riproduzione chiusa"));
    setFullscreenLive(false);
}

void KorvuNativeShell::closePlayer()
{
    // Started, not awaited: the caller may get control back before the player has stopped.
    closePlayerTask();
}

QCoro::Task<> KorvuNativeShell::setRateTask(double rate)
{
    QPointer<KorvuNativeShell> alive(this);
    if (m_player) {
        try {
            co_await m_player->setRate(rate);
        } catch (const MpvError &) {
            // The engine keeps its rate; the label still follows the choice.
        }
        if (!alive)
            co_return;
    }
    // Also reached without a player, so the chosen rate is kept and shown even when nothing can
    // play at it yet.
    assign(m_playbackRate, rate, &KorvuNativeShell::playbackRateChanged);
    // Written with two decimals, so a rate of 1.5 reads 1.50x.
    setStatusMessage(QStringLiteral("Velocita: %1x").arg(rate, 0, 'f', 2));
}

void KorvuNativeShell::setRate(double rate)
{
    setRateTask(rate);
}

void KorvuNativeShell::showPictureInPictureUnavailable()
{
    setStatusMessage(QStringLiteral("Picture-in-Picture nativo non disponibile in questa build."));
}

} // namespace korvu
