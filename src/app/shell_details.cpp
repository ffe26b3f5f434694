// What the movie and series detail screens show of the selected title, and
// their own operations (back, continue).
#include "app/episode_order.h"
#include "app/korvu_native_shell.h"

namespace korvu {

namespace {

// Turns the selected movie or series and its episodes into maps for the detail screens, and
// handles leaving those screens or resuming from them. The selected title is optional, and without
// one the map getters return an empty map and the yes/no getters return false. Movies and episodes
// share progressMap, so both carry the same progress keys. Closing clears the selection first and,
// in the television shell, then previews the item under the remote's selection again.
QVariantMap progressMap(const std::optional<PlaybackProgress> &progress)
{
    // Both keys are present even without progress, as 0.0 and false, so a view can read them
    // unconditionally.
    return { { QStringLiteral("fraction"), progress ? progress->fraction() : 0.0 },
        { QStringLiteral("seen"), progress && progress->isCompleted() } };
}

} // namespace

QVariantMap KorvuNativeShell::selectedMovieMap() const
{
    if (!m_selectedMovie)
        return {};
    const VodMovie &movie = *m_selectedMovie;
    return { { QStringLiteral("id"), movie.id }, { QStringLiteral("name"), movie.name },
        { QStringLiteral("poster"), movie.streamIcon }, { QStringLiteral("rating"), movie.rating.trimmed() },
        { QStringLiteral("extension"), movie.containerExtension.toUpper() },
        { QStringLiteral("categoryName"), browse::categoryName(m_movieCategories, movie.categoryId) } };
}

QVariantMap KorvuNativeShell::selectedMovieProgress() const
{
    // No selection gives an empty map, not one with zero progress.
    if (!m_selectedMovie)
        return {};
    QVariantMap map = progressMap(m_movieProgress.value(m_selectedMovie->id));
    // Added here and not in progressMap, because the episode maps use that helper too and have no
    // such key.
    map.insert(QStringLiteral("canResume"), movieCanResume(m_selectedMovie->id));
    return map;
}

bool KorvuNativeShell::selectedMovieFavorite() const
{
    return m_selectedMovie && m_favoriteMovieIds.contains(m_selectedMovie->id);
}

QVariantMap KorvuNativeShell::selectedSeriesMap() const
{
    if (!m_selectedSeries)
        return {};
    const SeriesShow &series = *m_selectedSeries;
    return { { QStringLiteral("id"), series.id }, { QStringLiteral("name"), series.name },
        { QStringLiteral("cover"), series.cover }, { QStringLiteral("rating"), series.rating.trimmed() },
        { QStringLiteral("year"), series.year.trimmed() } };
}

bool KorvuNativeShell::selectedSeriesCanResume() const
{
    return m_selectedSeries && seriesCanResume(m_selectedSeries->id);
}

QVariantList KorvuNativeShell::episodeList() const
{
    QVariantList list;
    list.reserve(m_episodes.size());
    for (const SeriesEpisode &episode : m_episodes) {
        // Each episode's map starts from its progress, and the episode's own fields are added to
        // it.
        QVariantMap map = progressMap(m_episodeProgress.value(episode.id));
        map.insert(QStringLiteral("id"), episode.id);
        map.insert(QStringLiteral("title"), episode.title);
        map.insert(QStringLiteral("season"), episode.season);
        // Both the season as stored and the one computed for display are passed on, so a view can
        // tell them apart.
        map.insert(QStringLiteral("displaySeason"), displaySeason(episode));
        map.insert(QStringLiteral("episodeNum"), episode.episodeNum);
        map.insert(QStringLiteral("duration"), episode.duration.trimmed());
        map.insert(QStringLiteral("extension"), episode.containerExtension.toUpper());
        list.append(map);
    }
    return list;
}

void KorvuNativeShell::closeMovieDetail()
{
    m_selectedMovie.reset();
    Q_EMIT selectedMovieChanged();
    // m_selectionIndex is untouched by the detail screen's closing, so the preview returns to the
    // same place in the list.
    if (m_tvShell)
        previewMovieAt(m_selectionIndex);
}

void KorvuNativeShell::closeSeriesDetail()
{
    m_selectedSeries.reset();
    Q_EMIT selectedSeriesChanged();
    // The episodes belong to the series just closed, so they go with it, before any preview
    // starts.
    m_episodes.clear();
    Q_EMIT episodesChanged();
    if (m_tvShell)
        previewSeriesAt(m_selectionIndex);
}

void KorvuNativeShell::continueSelectedSeries()
{
    if (!m_selectedSeries)
        return;
    // Without an episode to resume, nothing happens.
    if (const auto episodeId = seriesResumeEpisodeId(m_selectedSeries->id))
        continueSeries(*m_selectedSeries, *episodeId);
}

} // namespace korvu
