#pragma once

#include <QString>
#include <optional>

namespace korvu {

// A saved playback position of one movie or episode.
struct PlaybackProgress
{
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    qint64 updatedAtMs = 0;
};

// The last movie or episode played.
struct LastVodPlay
{
    QString type;
    std::optional<qint64> movieId;
    std::optional<qint64> seriesId;
    std::optional<qint64> episodeId;
    qint64 updatedAtMs = 0;
};

} // namespace korvu
