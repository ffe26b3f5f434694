#pragma once

#include "domain/catalog_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The local copy of one profile's catalogue: one JSON text per profile, reused
// for 24 hours.
namespace korvu::catalog {

struct Catalog
{
    QList<XtreamCategory> liveCategories;
    QList<XtreamCategory> movieCategories;
    QList<XtreamCategory> seriesCategories;
    QList<LiveChannel> liveChannels;
    QList<VodMovie> movies;
    QList<SeriesShow> series;
};

inline constexpr int cacheVersion = 5;

QString cacheKey(const QString &profileId);

// The cache text: savedAt (local time, microsecond form), version, then the six lists.
QString encode(const Catalog &catalog, const QDateTime &savedAt);

// The catalogue of a usable cache text at `now`, or nothing: blank or
// undecodable text, another version, an unreadable or older than 24 hours
// savedAt (a future one is fresh), or neither movies nor series.
std::optional<Catalog> decodeUsable(const QString &text, const QDateTime &now);

} // namespace korvu::catalog
