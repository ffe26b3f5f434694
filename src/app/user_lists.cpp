/*
 * Reads and formats the id lists kept for each profile, such as favourites and recent titles. Key
 * functions join a fixed prefix with the profile id; readers turn stored texts into numbers, and
 * the stored forms turn them back. Writing is left to the caller.
 */
#include "app/user_lists.h"

#include "domain/json_text.h"

#include <algorithm>

namespace korvu::userlists {

namespace {
QString keyFor(const char *prefix, const XtreamProfile &profile)
{
    return QLatin1String(prefix) + profile.id;
}

QList<qint64> readIds(const PreferencesStore &store, const QString &key)
{
    QList<qint64> ids;
    // A missing key gives an empty list, and entries that are not integers are skipped.
    for (const QString &text : store.stringList(key).value_or(QStringList())) {
        if (const auto id = json::parseInteger(text))
            ids.append(*id);
    }
    return ids;
}
} // namespace

QString favoriteMoviesKey(const XtreamProfile &profile)
{
    return keyFor("korvu.native.favorite_movies.", profile);
}

QString favoriteSeriesKey(const XtreamProfile &profile)
{
    return keyFor("korvu.native.favorite_series.", profile);
}

QString watchLaterMoviesKey(const XtreamProfile &profile)
{
    return keyFor("korvu.native.watch_later_movies.", profile);
}

QString recentLiveChannelsKey(const XtreamProfile &profile)
{
    return keyFor("korvu.tv.recent_live.", profile);
}

QString recentMoviesHistoryKey(const XtreamProfile &profile)
{
    return keyFor("korvu.tv.recent_movies.", profile);
}

QString recentSeriesHistoryKey(const XtreamProfile &profile)
{
    return keyFor("korvu.tv.recent_series.", profile);
}

QSet<qint64> readIdSet(const PreferencesStore &store, const QString &key)
{
    const QList<qint64> ids = readIds(store, key);
    return QSet<qint64>(ids.cbegin(), ids.cend());
}

QList<qint64> readRecentIds(const PreferencesStore &store, const QString &key)
{
    return readIds(store, key).mid(0, recentLimit);
}

QStringList storedIdSet(const QSet<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    // A QSet has no fixed order, so sorting gives equal sets the same stored form. The order is
    // that of text: "10" comes before "9".
    std::sort(texts.begin(), texts.end());
    return texts;
}

QStringList storedIdList(const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return texts;
}

// Moves an id to the front without repeating it: 8 put into 5, 8, 3 gives 8, 5, 3. Beyond
// recentLimit the oldest entries drop out.
QList<qint64> dedupeRecentId(const QList<qint64> &list, qint64 id)
{
    QList<qint64> result { id };
    for (const qint64 entry : list) {
        if (result.size() == recentLimit)
            break;
        if (entry != id)
            result.append(entry);
    }
    return result;
}

} // namespace korvu::userlists
