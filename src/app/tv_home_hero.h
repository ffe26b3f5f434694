#pragma once

#include "app/playback_progress.h"
#include "domain/catalog_records.h"

#include <QList>
#include <QString>
#include <optional>

// The continue-watching target of the television home: the last movie or
// series the user played, else the most recent one of the viewing history.
namespace korvu {

struct TvHomeHeroTarget
{
    // What the hero's button does with `itemId` (a movie or a series id).
    enum class Action { playMovie, continueSeries, openSeries };

    QString title;
    QString image;
    QString actionLabel;
    Action action = Action::playMovie;
    qint64 itemId = 0;
    // The episode a continued series resumes.
    std::optional<qint64> episodeId;
    std::optional<PlaybackProgress> progress;

    bool operator==(const TvHomeHeroTarget &) const = default;
};

// What the target is chosen from: the last title played, the catalogue, the
// saved positions and the viewing histories (most recent first).
struct TvHomeHeroInputs
{
    const std::optional<LastVodPlay> &lastPlay;
    const QList<VodMovie> &movies;
    const QList<SeriesShow> &series;
    const ProgressMap &movieProgress;
    const ProgressMap &episodeProgress;
    const QList<VodMovie> &recentMovies;
    const QList<SeriesShow> &recentSeries;
};

// The first rule that applies: the last movie played, if still listed; the
// last series played, if still listed; the most recent movie of the history;
// the most recent series of the history; else none.
std::optional<TvHomeHeroTarget> buildTvHomeHeroTarget(const TvHomeHeroInputs &inputs);

} // namespace korvu
