#pragma once

#include "domain/xtream_profile.h"
#include "platform/preferences_store.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>

// The user's own lists (favourites, watch later) and the short viewing
// histories, as they are kept in the preferences store: one list of decimal
// ids per profile and kind.
namespace korvu::userlists {

// A history never grows beyond this many entries.
inline constexpr qsizetype recentLimit = 16;

QString favoriteMoviesKey(const XtreamProfile &profile);
QString favoriteSeriesKey(const XtreamProfile &profile);
QString watchLaterMoviesKey(const XtreamProfile &profile);
QString recentLiveChannelsKey(const XtreamProfile &profile);
QString recentMoviesHistoryKey(const XtreamProfile &profile);
QString recentSeriesHistoryKey(const XtreamProfile &profile);

// The stored ids that parse as integers; anything else is dropped. A missing
// key reads as an empty set.
QSet<qint64> readIdSet(const PreferencesStore &store, const QString &key);

// A stored history: integer entries only, first `recentLimit` kept, order unchanged.
QList<qint64> readRecentIds(const PreferencesStore &store, const QString &key);

// The stored form of a set: decimal texts sorted as texts ('10' before '9'),
// so the same set always writes the same list.
QStringList storedIdSet(const QSet<qint64> &ids);

// The stored form of a history: decimal texts in list order.
QStringList storedIdList(const QList<qint64> &ids);

// `list` with `id` moved (or added) to the front, cut to `recentLimit`.
QList<qint64> dedupeRecentId(const QList<qint64> &list, qint64 id);

} // namespace korvu::userlists
