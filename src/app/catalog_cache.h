#pragma once

#include "domain/catalog_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The local copy of one profile's catalogue: one text per profile, reused for
// 24 hours. The text is handled as UTF-8 bytes from end to end: it is tens of
// megabytes for a large catalogue.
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

inline constexpr int cacheVersion = 6;

QString cacheKey(const QString &profileId);

// The cache text: lines of compact JSON, each an object (JSON Lines). The first
// holds savedAt (local time, microsecond form), version and the three
// category lists; each further line a piece of the channels, the movies or
// the series, so that the lines can be read side by side. A list is the
// pieces of all lines joined in order. The profile's `password` is masked in
// the channels' direct and catch-up sources (see PasswordMask).
QByteArray encode(const Catalog &catalog, const QDateTime &savedAt, const QString &password);

// The catalogue of a usable cache text at `now`, or nothing: blank text or
// a line that is no JSON object, another version in the first line, its
// savedAt unreadable or older than 24 hours (a future one is fresh), or
// neither movies nor series. Masked passwords in channel sources become
// `password` again. The lines of a large text are read on pool threads and
// the calling one, which waits for them.
std::optional<Catalog> decodeUsable(const QByteArray &utf8, const QDateTime &now, const QString &password);

} // namespace korvu::catalog
