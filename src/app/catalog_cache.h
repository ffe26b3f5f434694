#pragma once

#include "domain/catalog_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstddef>
#include <optional>

// The local copy of one profile's catalogue: one JSON text per profile, reused
// for 24 hours. The text is handled as UTF-8 bytes from end to end: it is
// tens of megabytes for a large catalogue.
namespace korvu::catalog {

struct Catalog
{
    QList<XtreamCategory> liveCategories;
    QList<XtreamCategory> movieCategories;
    QList<XtreamCategory> seriesCategories;
    QList<LiveChannel> liveChannels;
    QList<VodMovie> movies;
    QList<SeriesShow> series;
    bool operator==(const Catalog &) const = default;
};

inline constexpr int cacheVersion = 5;

QString cacheKey(const QString &profileId);

// The cache text: savedAt (local time, microsecond form), version, then the
// six lists. The profile's `password` is masked in the channels' direct and
// catch-up sources (see PasswordMask).
QByteArray encode(const Catalog &catalog, const QDateTime &savedAt, const QString &password);

// A cache text is read in pieces of about this size side by side.
inline constexpr std::size_t cachePieceBytes = 512 * 1024;

// The catalogue of a usable cache text at `now`, or nothing: blank or
// undecodable text, another version, an unreadable or older than 24 hours
// savedAt (a future one is fresh), or neither movies nor series. Masked
// passwords in channel sources become `password` again. A text of two pieces
// of `pieceBytes` or more is read in pieces side by side when it cuts into
// pieces that read on their own (see catalog_cache_reading.h), and in one
// pass otherwise (a shorter text always: handing it to other threads would
// cost more than it saves); the catalogue is the same.
std::optional<Catalog> decodeUsable(
    const QByteArray &utf8, const QDateTime &now, const QString &password, std::size_t pieceBytes = cachePieceBytes);

} // namespace korvu::catalog
