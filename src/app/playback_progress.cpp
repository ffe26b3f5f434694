/*
 * Keeps watch positions and the last played title, and converts them to and from the JSON text in
 * the preferences store. Reading goes from a profile's key through storedObject, which reduces
 * damaged text to nothing, and then to the fromJson functions, which fill in defaults for missing
 * members. The toJson functions build the matching objects, but writing them to the store is left
 * to the caller. The resume and completion rules are computed from the saved numbers on each call,
 * not stored.
 */
#include "app/playback_progress.h"

#include <algorithm>

namespace korvu {

namespace {
constexpr qint64 resumeThresholdMs = 15000;
constexpr double completedFraction = 0.92;

qint64 integerOrZero(const json::Object &object, std::string_view key)
{
    return json::integerOf(object, key).value_or(0);
}

json::Value optionalInteger(const std::optional<qint64> &value)
{
    return value ? json::Value(*value) : json::Value(nullptr);
}

// The decoded stored value when it is a JSON object; nothing for a missing,
// blank or undecodable value.
std::optional<json::Object> storedObject(const PreferencesStore &store, const QString &key)
{
    const QString text = store.string(key).value_or(QString());
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        // The parser throws on malformed text. The catch below turns that into an empty result, so
        // callers can't tell a damaged value from a missing one.
        json::Value decoded = json::parse(text.toStdString());
        if (!decoded.is_object())
            return std::nullopt;
        return std::move(decoded.get_object());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
} // namespace

double PlaybackProgress::fraction() const
{
    // Guards the division against a zero or negative length. The clamp below covers a position
    // past the end: 610000 of 600000 ms gives 1.0.
    if (durationMs < 1)
        return 0.0;
    return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

bool PlaybackProgress::isCompleted() const
{
    return durationMs > 0 && fraction() >= completedFraction;
}

bool PlaybackProgress::canResume() const
{
    // For a title of 600000 ms this holds from 15000 up to, but not including, 552000 ms, where
    // the fraction reaches 0.92. With an unknown length nothing counts as completed, so a position
    // of 20000 ms can still be resumed.
    return positionMs >= resumeThresholdMs && !isCompleted();
}

PlaybackProgress PlaybackProgress::fromJson(const json::Object &object)
{
    return { integerOrZero(object, "p"), integerOrZero(object, "d"), integerOrZero(object, "t") };
}

json::Object PlaybackProgress::toJson() const
{
    json::Object object;
    object["p"] = positionMs;
    object["d"] = durationMs;
    object["t"] = updatedAtMs;
    return object;
}

LastVodPlay LastVodPlay::fromJson(const json::Object &object)
{
    LastVodPlay play;
    // A missing type becomes empty text and a missing time 0, while missing ids stay absent, so
    // that 0 isn't mistaken for an id.
    play.type = json::textOf(object, "type").value_or(QString());
    play.movieId = json::integerOf(object, "movieId");
    play.seriesId = json::integerOf(object, "seriesId");
    play.episodeId = json::integerOf(object, "episodeId");
    play.playedAtMs = integerOrZero(object, "t");
    return play;
}

json::Object LastVodPlay::toJson() const
{
    json::Object object;
    object["type"] = json::toJsonString(type);
    object["movieId"] = optionalInteger(movieId);
    object["seriesId"] = optionalInteger(seriesId);
    object["episodeId"] = optionalInteger(episodeId);
    object["t"] = playedAtMs;
    return object;
}

void ProgressMap::insert(qint64 id, const PlaybackProgress &progress)
{
    // The id joins the order list only once, which keeps the list and the hash holding the same
    // ids. Inserting 7, 9 and 7 again leaves the order 7, 9, with the newer progress for 7.
    if (!m_values.contains(id))
        m_order.append(id);
    m_values.insert(id, progress);
}

std::optional<PlaybackProgress> ProgressMap::value(qint64 id) const
{
    const auto found = m_values.constFind(id);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

json::Object ProgressMap::toJson() const
{
    json::Object object;
    // Walks the order list because a QHash has no dependable iteration order.
    for (const qint64 id : m_order)
        object[QByteArray::number(id).toStdString()] = m_values.value(id).toJson();
    return object;
}

namespace progress {

QString movieProgressKey(const XtreamProfile &profile)
{
    // The profile id is part of the key, so profiles don't share progress; under a changed id the
    // earlier progress is no longer found.
    return QStringLiteral("korvu.tv.movie_progress.") + profile.id;
}

QString episodeProgressKey(const XtreamProfile &profile)
{
    return QStringLiteral("korvu.tv.episode_progress.") + profile.id;
}

QString lastVodPlayKey(const XtreamProfile &profile)
{
    return QStringLiteral("korvu.tv.last_vod.") + profile.id;
}

ProgressMap readProgressMap(const PreferencesStore &store, const QString &key)
{
    ProgressMap map;
    const auto object = storedObject(store, key);
    if (!object)
        return map;
    for (const auto &member : *object) {
        const auto id = json::parseInteger(json::toQString(member.key()));
        if (!id || !member.value().is_object())
            continue;
        // If two member names parse to the same id, the later progress wins but keeps the earlier
        // place.
        map.insert(*id, PlaybackProgress::fromJson(member.value().get_object()));
    }
    return map;
}

std::optional<LastVodPlay> readLastVodPlay(const PreferencesStore &store, const QString &key)
{
    const auto object = storedObject(store, key);
    if (!object)
        return std::nullopt;
    // An object without the expected members still gives a result, with an empty type, no ids and
    // time 0.
    return LastVodPlay::fromJson(*object);
}

} // namespace progress

} // namespace korvu
