/*
 * Chooses the one title the home screen offers first and the label and action of its button. The
 * last title played is looked up in the catalogue by id, and the viewing histories serve as
 * fallback. Saved positions decide between resuming and plain opening.
 */
#include "app/tv_home_hero.h"

#include <algorithm>

namespace korvu {

namespace {

// The result points into the given list and is valid only while that list is unchanged; a missing
// id or record gives null.
template<typename Record> const Record *findRecord(const QList<Record> &records, std::optional<qint64> id)
{
    if (!id)
        return nullptr;
    const auto found
        = std::find_if(records.cbegin(), records.cend(), [&](const Record &record) { return record.id == *id; });
    return found != records.cend() ? &*found : nullptr;
}

bool resumable(const std::optional<PlaybackProgress> &progress)
{
    return progress && progress->canResume();
}

TvHomeHeroTarget movieTarget(const VodMovie &movie, const ProgressMap &movieProgress)
{
    const std::optional<PlaybackProgress> progress = movieProgress.value(movie.id);
    return { movie.name, movie.streamIcon,
        resumable(progress) ? QStringLiteral("Riprendi") : QStringLiteral("Riproduci"),
        TvHomeHeroTarget::Action::playMovie, movie.id, std::nullopt, progress };
}

TvHomeHeroTarget seriesTarget(const SeriesShow &series, std::optional<PlaybackProgress> progress = std::nullopt)
{
    return { series.name, series.cover, QStringLiteral("Apri serie"), TvHomeHeroTarget::Action::openSeries, series.id,
        std::nullopt, progress };
}

} // namespace

std::optional<TvHomeHeroTarget> buildTvHomeHeroTarget(const TvHomeHeroInputs &inputs)
{
    // A last title no longer in the catalogue falls through to the histories.
    const std::optional<LastVodPlay> &last = inputs.lastPlay;
    if (last && last->type == u"movie") {
        if (const VodMovie *movie = findRecord(inputs.movies, last->movieId))
            return movieTarget(*movie, inputs.movieProgress);
    }
    if (last && last->type == u"episode") {
        if (const SeriesShow *series = findRecord(inputs.series, last->seriesId)) {
            const std::optional<PlaybackProgress> progress
                = last->episodeId ? inputs.episodeProgress.value(*last->episodeId) : std::nullopt;
            TvHomeHeroTarget target = seriesTarget(*series, progress);
            // Only a resumable episode turns the button into "Continua". Otherwise the target
            // keeps "Apri serie" and carries no episode id, though any saved progress stays
            // attached.
            if (last->episodeId && resumable(progress)) {
                target.actionLabel = QStringLiteral("Continua");
                target.action = TvHomeHeroTarget::Action::continueSeries;
                target.episodeId = last->episodeId;
            }
            return target;
        }
    }
    // Movies come before series here, whichever was watched later.
    if (!inputs.recentMovies.isEmpty())
        return movieTarget(inputs.recentMovies.first(), inputs.movieProgress);
    if (!inputs.recentSeries.isEmpty())
        return seriesTarget(inputs.recentSeries.first());
    return std::nullopt;
}

} // namespace korvu
