// Movie and series details (get_vod_info, get_series_info) in any shape a
// panel may answer: never a failure, and the episode list keeps its promise
// (ids above 0, ordered by season then episode number).

#include "domain/json_text.h"
#include "domain/title_details.h"
#include "fuzz_support.h"

using namespace korvu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);
    json::Value answer;
    try {
        answer = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const std::runtime_error &) {
        return 0;
    }
    const VodDetailData movie = VodDetailData::fromJson(answer);
    fuzz::require(movie == VodDetailData::fromJson(answer), "reading a movie twice gives the same");
    const SeriesDetailData series = SeriesDetailData::fromJson(answer);
    for (qsizetype i = 0; i < series.episodes.size(); ++i) {
        const SeriesEpisode &episode = series.episodes.at(i);
        fuzz::require(episode.id > 0, "episodes have an id");
        if (i > 0) {
            const SeriesEpisode &before = series.episodes.at(i - 1);
            fuzz::require(std::pair(before.season, before.episodeNum) <= std::pair(episode.season, episode.episodeNum),
                "episodes in season and episode order");
        }
    }
    return 0;
}
