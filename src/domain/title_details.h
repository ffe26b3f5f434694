#pragma once

#include <QString>

namespace korvu {

// One episode of a series, as the provider's series detail lists it.
struct SeriesEpisode
{
    qint64 id = 0;
    QString title = QStringLiteral("Episodio");
    qint64 season = 0;
    qint64 episodeNum = 0;
    QString containerExtension = QStringLiteral("mp4");
    QString duration;
};

} // namespace korvu
