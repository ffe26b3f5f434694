#pragma once

#include "domain/title_details.h"

#include <QList>

namespace korvu {

// Seasons below 1 count as season 1 (panels number specials and unnumbered
// episodes 0).
qint64 displaySeason(const SeriesEpisode &episode);

// The episodes grouped by displayed season, ascending, keeping the panel's
// order within a season: the order the season list shows them in, so the
// n-th tile on screen is the n-th episode the shell plays.
QList<SeriesEpisode> seasonOrdered(QList<SeriesEpisode> episodes);

} // namespace korvu
