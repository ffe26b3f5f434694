/*
 * Reads provider answers about a movie or a series into plain records, whatever JSON shape they
 * come in. The helpers replace a missing or wrongly typed object with an empty one, so each reader
 * can go on looking up keys without checks and ends in its defaults. For a series, the episodes
 * are first gathered season by season, then sorted, and those without a usable id are dropped
 * last. Plot texts of both kinds pass through the same decoding.
 */
#include "domain/title_details.h"

#include "domain/epg_programme.h"

#include <QRegularExpression>
#include <algorithm>

namespace korvu {

using json::firstTextOf;
using json::parseInteger;

namespace {

// Returns a reference into `object`, or to a shared empty object that lives as long as the
// program. The result must therefore not outlive the JSON it came from.
const json::Object &objectMember(const json::Object &object, std::string_view key)
{
    static const json::Object empty;
    const auto *value = object.if_contains(key);
    return value && value->is_object() ? value->get_object() : empty;
}

const json::Object &asObject(const json::Value &value)
{
    static const json::Object empty;
    return value.is_object() ? value.get_object() : empty;
}

// The chosen value only is converted: a present value that is not an integer
// gives nothing even when a later key would have held one.
std::optional<qint64> firstIntegerOf(const json::Object &object, std::initializer_list<std::string_view> keys)
{
    const auto text = firstTextOf(object, keys);
    return text ? parseInteger(*text) : std::nullopt;
}

// Plot texts may come Base64-encoded.
QString plotText(const std::optional<QString> &text)
{
    return EpgProgramme::decodeMaybeBase64(text.value_or(QString())).trimmed();
}

// Season keys come as "3", "Season 2" or "S01".
qint64 parseSeasonMapKey(const QString &key)
{
    // A positive number is taken as it is; anything else gives its first run of digits, such as
    // "01" from "S01". A key without digits, such as "Specials", gives 0, which makes
    // SeriesEpisode::fromJson look for the season in the episode itself.
    if (const auto number = parseInteger(key); number && *number > 0)
        return *number;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const auto match = digits.match(key);
    if (!match.hasMatch())
        return 0;
    return parseInteger(match.captured()).value_or(0);
}

// A season's episodes come as a list or as an object keyed by anything.
void collectSeasonEpisodes(QList<SeriesEpisode> &episodes, const json::Value &value, qint64 season)
{
    // Elements that are not objects, such as null, are skipped without ending the season.
    const auto add = [&](const json::Value &element) {
        if (element.is_object())
            episodes.append(SeriesEpisode::fromJson(element.get_object(), season));
    };
    if (value.is_array()) {
        for (const auto &element : value.get_array())
            add(element);
    } else if (value.is_object()) {
        for (const auto &member : value.get_object())
            add(member.value());
    }
}

} // namespace

SeriesEpisode SeriesEpisode::fromJson(const json::Object &object, qint64 fallbackSeason)
{
    const json::Object &info = objectMember(object, "info");
    SeriesEpisode episode;
    // An episode without a readable id keeps 0, by which SeriesDetailData::fromJson later drops
    // it.
    episode.id = firstIntegerOf(object, { "id", "stream_id" }).value_or(0);
    episode.title = firstTextOf(object, { "title", "name" }).value_or(QStringLiteral("Episodio"));
    // Without a season from the listing, the episode's own fields are asked, then its "info", and
    // 0 is left when none holds an integer.
    if (fallbackSeason >= 1)
        episode.season = fallbackSeason;
    else
        episode.season = firstIntegerOf(object, { "season", "season_num" })
                             .value_or(firstIntegerOf(info, { "season" }).value_or(0));
    episode.episodeNum = firstIntegerOf(object, { "episode_num", "episode" }).value_or(0);
    episode.containerExtension
        = firstTextOf(object, { "container_extension", "containerExtension" }).value_or(QStringLiteral("mp4"));
    // The text is kept as the panel wrote it, so a value from "duration_secs" stays a bare count
    // with no conversion.
    episode.duration = firstTextOf(info, { "duration" })
                           .value_or(firstTextOf(object, { "duration", "duration_secs" }).value_or(QString()));
    return episode;
}

VodDetailData VodDetailData::fromJson(const json::Value &answer)
{
    const json::Object &reply = asObject(answer);
    const json::Object &info = objectMember(reply, "info");
    const json::Object &movieData = objectMember(reply, "movie_data");

    VodDetailData detail;
    auto plot = firstTextOf(info, { "plot", "description", "description_raw" });
    if (!plot)
        plot = firstTextOf(movieData, { "plot", "description", "description_raw" });
    detail.plot = plotText(plot);

    // The genre is read from movie_data overlaid by info: a key info holds
    // hides movie_data's value even when info's is null.
    const auto merged = [&](std::string_view key) -> const json::Value * {
        if (const auto *value = info.if_contains(key))
            return value;
        return movieData.if_contains(key);
    };
    const json::Value *genre = merged("genre");
    // With "genre" null in info and "Drama" in movie_data, the first lookup gives the null and
    // "Drama" stays hidden. The search then goes on to "genres", again info before movie_data.
    if (!genre || genre->is_null())
        genre = merged("genres");
    if (genre && !genre->is_null())
        detail.genre = json::textForm(*genre).trimmed();
    return detail;
}

SeriesDetailData SeriesDetailData::fromJson(const json::Value &answer)
{
    const json::Object &reply = asObject(answer);
    QList<SeriesEpisode> episodes;
    if (const auto *seasons = reply.if_contains("episodes")) {
        if (seasons->is_object()) {
            for (const auto &member : seasons->get_object())
                collectSeasonEpisodes(episodes, member.value(), parseSeasonMapKey(json::toQString(member.key())));
        } else if (seasons->is_array()) {
            // An array is read as one flat list of episodes. Its positions say nothing about
            // seasons, so 0 is passed and each episode's own season counts.
            collectSeasonEpisodes(episodes, *seasons, 0);
        }
    }
    // Pairs compare the season first and then the number, so season 1 episode 10 comes before
    // season 2 episode 1. The sort is stable: episodes with equal numbers, such as several with 0,
    // stay in the order the panel listed them.
    std::stable_sort(episodes.begin(), episodes.end(), [](const SeriesEpisode &a, const SeriesEpisode &b) {
        return std::pair(a.season, a.episodeNum) < std::pair(b.season, b.episodeNum);
    });

    const json::Object &info = objectMember(reply, "info");
    SeriesDetailData detail;
    detail.plot = plotText(firstTextOf(info, { "plot", "description", "description_raw" }));
    detail.genre = firstTextOf(info, { "genre", "genres" }).value_or(QString()).trimmed();
    // Copying in sequence keeps the sorted order that the header promises for `episodes`.
    std::copy_if(episodes.cbegin(), episodes.cend(), std::back_inserter(detail.episodes),
        [](const SeriesEpisode &episode) { return episode.id > 0; });
    return detail;
}

} // namespace korvu
