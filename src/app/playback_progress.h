#pragma once

#include "domain/json_text.h"
#include "domain/xtream_profile.h"
#include "platform/preferences_store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace korvu {

// A saved playback position of one movie or episode, in milliseconds.
struct PlaybackProgress
{
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    qint64 updatedAtMs = 0;

    // Part of the title watched, 0 without a known length.
    double fraction() const;
    // Watched to 92 % or more: close enough to the end that the credits run.
    bool isCompleted() const;
    // Worth offering a resume: at least 15 seconds in and not completed.
    bool canResume() const;

    // Each of "p", "d", "t" is read by its text form as an integer, 0 otherwise.
    static PlaybackProgress fromJson(const json::Object &object);
    json::Object toJson() const;
    bool operator==(const PlaybackProgress &) const = default;
};

// The last movie or episode played; type is "movie" or "episode".
struct LastVodPlay
{
    QString type;
    std::optional<qint64> movieId;
    std::optional<qint64> seriesId;
    std::optional<qint64> episodeId;
    qint64 playedAtMs = 0;

    static LastVodPlay fromJson(const json::Object &object);
    // All five members; absent ids are written as null.
    json::Object toJson() const;
    bool operator==(const LastVodPlay &) const = default;
};

// Progress per title id, kept in insertion order so the stored object lists
// titles in the order they were first watched; updating an id keeps its place.
class ProgressMap
{
public:
    void insert(qint64 id, const PlaybackProgress &progress);
    std::optional<PlaybackProgress> value(qint64 id) const;
    qsizetype size() const { return m_order.size(); }
    const QList<qint64> &ids() const { return m_order; }

    // JSON object with decimal-text keys and {"p","d","t"} values.
    json::Object toJson() const;
    bool operator==(const ProgressMap &) const = default;

private:
    QList<qint64> m_order;
    QHash<qint64, PlaybackProgress> m_values;
};

namespace progress {

// Last titles opened in the television shell; shared by every profile.
inline const QString lastMovieIdKey = QStringLiteral("korvu.tv.last_movie_id");
inline const QString lastSeriesIdKey = QStringLiteral("korvu.tv.last_series_id");

QString movieProgressKey(const XtreamProfile &profile);
QString episodeProgressKey(const XtreamProfile &profile);
QString lastVodPlayKey(const XtreamProfile &profile);

// Stored progress: empty on a missing, blank or undecodable value; members
// with a key that is not an integer or a value that is not an object are
// skipped, so one foreign entry never costs the rest.
ProgressMap readProgressMap(const PreferencesStore &store, const QString &key);

// The stored last item, or nothing when missing, blank or undecodable.
std::optional<LastVodPlay> readLastVodPlay(const PreferencesStore &store, const QString &key);

} // namespace progress

} // namespace korvu
