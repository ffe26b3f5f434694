/*
 * Sorts episodes by season, with lower numbers raised to 1.
 */
#include "app/episode_order.h"

#include <algorithm>

namespace korvu {

qint64 displaySeason(const SeriesEpisode &episode)
{
    return std::max<qint64>(episode.season, 1);
}

QList<SeriesEpisode> seasonOrdered(QList<SeriesEpisode> episodes)
{
    // Seasons 2, 0, 1 come out as 0, 1, 2.
    std::stable_sort(episodes.begin(), episodes.end(),
        [](const SeriesEpisode &a, const SeriesEpisode &b) { return displaySeason(a) < displaySeason(b); });
    return episodes;
}

} // namespace korvu
