// Playback progress of movies and episodes: periodic saving while a title
// plays, the last title played, and the resume decisions built on them.
#include "app/background_write.h"
#include "app/korvu_native_shell.h"
#include "app/view_maps.h"

#include <algorithm>

namespace korvu {

namespace {
// Between two saves at most this much viewing can be lost.
constexpr int progressSaveIntervalMs = 12000;
} // namespace

// Replaces all three records before the single signal, so listeners do not see one profile's
// positions beside another's last title.
void KorvuNativeShell::loadPlaybackProgress(const XtreamProfile &profile)
{
    const PreferencesStore &store = *m_services.store;
    m_movieProgress = progress::readProgressMap(store, progress::movieProgressKey(profile));
    m_episodeProgress = progress::readProgressMap(store, progress::episodeProgressKey(profile));
    m_lastVodPlay = progress::readLastVodPlay(store, progress::lastVodPlayKey(profile));
    Q_EMIT playbackProgressChanged();
}

// A null source is accepted: position and duration then read as 0, and a duration of 0 makes
// flushPlaybackProgress save nothing.
void KorvuNativeShell::setPlaybackPositionSource(PlaybackPositionSource *source)
{
    m_positionSource = source;
}

qint64 KorvuNativeShell::currentPlaybackPositionMs() const
{
    return m_positionSource ? m_positionSource->positionMs() : 0;
}

qint64 KorvuNativeShell::currentPlaybackDurationMs() const
{
    return m_positionSource ? m_positionSource->durationMs() : 0;
}

// deleteLater leaves the destruction to the event loop, which allows a call from inside the
// timer's own signal; the pointer is cleared at once so a new timer can take its place.
void KorvuNativeShell::stopProgressTimer()
{
    if (m_progressTimer)
        m_progressTimer->deleteLater();
    m_progressTimer = nullptr;
}

// The two callers below pass exactly one id, and that id decides which map flushPlaybackProgress
// writes to.
void KorvuNativeShell::beginPlaybackTracking(std::optional<qint64> movieId, std::optional<qint64> episodeId)
{
    // The play request that led here already ended the previous tracking with
    // its last save; a save now would read the new title's position.
    stopProgressTimer();
    m_trackedMovieId = movieId;
    m_trackedEpisodeId = episodeId;
    m_progressTimer = new QTimer(this);
    // The interval follows the clock's time scale: at 0.5 it is 6000 ms. The lower bound of 1
    // matters because a QTimer with interval 0 fires on every pass of the event loop.
    m_progressTimer->setInterval(std::max(1, qRound(progressSaveIntervalMs * m_services.clock->timeScale())));
    connect(m_progressTimer, &QTimer::timeout, this, &KorvuNativeShell::flushPlaybackProgress);
    m_progressTimer->start();
}

void KorvuNativeShell::beginMovieTracking(qint64 movieId)
{
    beginPlaybackTracking(movieId, std::nullopt);
}

void KorvuNativeShell::beginEpisodeTracking(qint64 episodeId)
{
    beginPlaybackTracking(std::nullopt, episodeId);
}

// The last save must come before the ids are reset, as it would otherwise have no title to save
// for. The position source must still be on the old title at this point.
void KorvuNativeShell::endPlaybackTracking()
{
    stopProgressTimer();
    flushPlaybackProgress();
    m_trackedMovieId.reset();
    m_trackedEpisodeId.reset();
}

// Runs on each timer tick and once more when tracking ends. Without an active profile there is no
// key to save under, and without a known duration no usable position, so both cases keep the
// earlier record.
void KorvuNativeShell::flushPlaybackProgress()
{
    if (!m_activeProfile)
        return;
    const qint64 duration = currentPlaybackDurationMs();
    if (duration <= 0)
        return;
    // A position outside the title is pulled to its edge: 7205000 ms in a title of 7200000 ms is
    // saved as 7200000.
    const PlaybackProgress saved { std::clamp(currentPlaybackPositionMs(), qint64(0), duration), duration,
        m_services.clock->now().toMSecsSinceEpoch() };
    if (m_trackedMovieId)
        saveProgress(m_movieProgress, progress::movieProgressKey(*m_activeProfile), *m_trackedMovieId, saved);
    if (m_trackedEpisodeId)
        saveProgress(m_episodeProgress, progress::episodeProgressKey(*m_activeProfile), *m_trackedEpisodeId, saved);
}

// The map is one of the two member maps, changed in place. Memory and listeners are updated before
// the write, so a failed write does not undo what the screen shows.
void KorvuNativeShell::saveProgress(ProgressMap &map, const QString &key, qint64 id, const PlaybackProgress &saved)
{
    map.insert(id, saved);
    Q_EMIT playbackProgressChanged();
    // The whole map is written each time: one value per profile and kind.
    logWriteFailure(m_services.store->setString(key, QString::fromStdString(json::serialize(map.toJson()))), key);
}

// Without an active profile the title is still remembered in memory, but not written, because the
// key is derived from the profile.
void KorvuNativeShell::setLastVodPlay(const LastVodPlay &play)
{
    m_lastVodPlay = play;
    Q_EMIT playbackProgressChanged();
    if (!m_activeProfile)
        return;
    const QString key = progress::lastVodPlayKey(*m_activeProfile);
    logWriteFailure(m_services.store->setString(key, QString::fromStdString(json::serialize(play.toJson()))), key);
}

void KorvuNativeShell::setLastVodMovie(qint64 movieId)
{
    // The three middle values are movie, series and episode id; a movie leaves the last two empty.
    setLastVodPlay(
        { QStringLiteral("movie"), movieId, std::nullopt, std::nullopt, m_services.clock->now().toMSecsSinceEpoch() });
}

void KorvuNativeShell::setLastVodEpisode(qint64 episodeId, qint64 seriesId)
{
    setLastVodPlay(
        { QStringLiteral("episode"), std::nullopt, seriesId, episodeId, m_services.clock->now().toMSecsSinceEpoch() });
}

// This key takes no profile, unlike the progress keys, so one value is shared by all profiles.
QCoro::Task<> KorvuNativeShell::saveLastMovieId(qint64 movieId)
{
    QCoro::Task<> write = m_services.store->setInteger(progress::lastMovieIdKey, movieId);
    co_await logWriteFailure(std::move(write), progress::lastMovieIdKey);
}

QCoro::Task<> KorvuNativeShell::saveLastSeriesId(qint64 seriesId)
{
    QCoro::Task<> write = m_services.store->setInteger(progress::lastSeriesIdKey, seriesId);
    co_await logWriteFailure(std::move(write), progress::lastSeriesIdKey);
}

bool KorvuNativeShell::movieCanResume(qint64 movieId) const
{
    // An id without a saved position gives an empty optional, which counts as not resumable.
    const auto saved = m_movieProgress.value(movieId);
    return saved && saved->canResume();
}

bool KorvuNativeShell::episodeCanResume(qint64 episodeId) const
{
    const auto saved = m_episodeProgress.value(episodeId);
    return saved && saved->canResume();
}

// An empty seriesId compares unequal to every id, so a record without a series falls out here too.
std::optional<qint64> KorvuNativeShell::seriesResumeEpisodeId(qint64 seriesId) const
{
    // Only the series of the very last title played can be continued.
    if (!m_lastVodPlay || m_lastVodPlay->type != u"episode" || m_lastVodPlay->seriesId != seriesId)
        return std::nullopt;
    return m_lastVodPlay->episodeId;
}

// Empty when the series was not the last title played, or when its episode has no saved position.
std::optional<PlaybackProgress> KorvuNativeShell::seriesWatchProgress(qint64 seriesId) const
{
    const auto episodeId = seriesResumeEpisodeId(seriesId);
    return episodeId ? m_episodeProgress.value(*episodeId) : std::nullopt;
}

bool KorvuNativeShell::seriesCanResume(qint64 seriesId) const
{
    const auto saved = seriesWatchProgress(seriesId);
    return saved && saved->canResume();
}

QVariantMap KorvuNativeShell::movieProgressMaps() const
{
    return views::progressMaps(m_movieProgress);
}

// Holds at most one entry, for the series of the last title played, keyed by its id as text
// because QVariantMap keys are strings. It is empty after a movie.
QVariantMap KorvuNativeShell::seriesProgressMaps() const
{
    if (!m_lastVodPlay || !m_lastVodPlay->seriesId)
        return {};
    const QVariantMap progress = views::progressMap(seriesWatchProgress(*m_lastVodPlay->seriesId));
    if (progress.isEmpty())
        return {};
    return { { QString::number(*m_lastVodPlay->seriesId), progress } };
}

} // namespace korvu
