#pragma once

#include "domain/json_text.h"

#include <QList>
#include <QString>

// Details of one movie or series as the provider's get_vod_info and
// get_series_info actions answer them. Panels answer in several shapes; the
// readers accept all of them and never fail, giving empty texts or no episodes.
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

    // `fallbackSeason` (the season the episode is listed under) wins when it is 1 or more.
    static SeriesEpisode fromJson(const json::Object &object, qint64 fallbackSeason);
    bool operator==(const SeriesEpisode &) const = default;
};

struct VodDetailData
{
    QString plot;
    QString genre;

    // Reads a get_vod_info answer of any shape.
    static VodDetailData fromJson(const json::Value &answer);
    bool operator==(const VodDetailData &) const = default;
};

struct SeriesDetailData
{
    QString plot;
    QString genre;
    QList<SeriesEpisode> episodes; // id > 0, by season then episode number

    // Reads a get_series_info answer of any shape.
    static SeriesDetailData fromJson(const json::Value &answer);
    bool operator==(const SeriesDetailData &) const = default;
};

} // namespace korvu
