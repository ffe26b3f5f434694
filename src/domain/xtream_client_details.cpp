/*
 * Fetches the details of one movie or series with a single JSON request, decoded by the result
 * type's fromJson. The public calls take only the id from the record, so the record need not
 * outlive them. Errors from building the URL or from the request pass through to whoever awaits
 * the task.
 */
#include "domain/xtream_client.h"

// The title detail calls of XtreamClient.
namespace korvu {

using namespace std::chrono_literals;

namespace {
constexpr auto vodInfoTimeout = 45s;
constexpr auto seriesInfoTimeout = 75s;
} // namespace

QCoro::Task<VodDetailData> XtreamClient::vodDetail(const VodMovie &movie) const
{
    return fetchVodDetail(*this, movie.id);
}

QCoro::Task<SeriesDetailData> XtreamClient::seriesDetail(const SeriesShow &series) const
{
    return fetchSeriesDetail(*this, series.id);
}

QCoro::Task<VodDetailData> XtreamClient::fetchVodDetail(XtreamClient client, qint64 movieId)
{
    const QString action = QStringLiteral("get_vod_info");
    // For id 42 the query ends in "action=get_vod_info&vod_id=42", behind the login parameters.
    const QUrl url = client.apiUri(action, { { QStringLiteral("vod_id"), QString::number(movieId) } });
    const json::Value answer = co_await client.getJson(action, url, vodInfoTimeout);
    co_return VodDetailData::fromJson(answer);
}

QCoro::Task<SeriesDetailData> XtreamClient::fetchSeriesDetail(XtreamClient client, qint64 seriesId)
{
    const QString action = QStringLiteral("get_series_info");
    const QUrl url = client.apiUri(action, { { QStringLiteral("series_id"), QString::number(seriesId) } });
    const json::Value answer = co_await client.getJson(action, url, seriesInfoTimeout);
    co_return SeriesDetailData::fromJson(answer);
}

} // namespace korvu
