#include "domain/xtream_client.h"

#include <array>

// The JSON guide calls of XtreamClient.
namespace korvu {

using namespace std::chrono_literals;

namespace {

constexpr auto epgTimeout = 45s;

XtreamClient::QueryParameters streamParameter(qint64 streamId)
{
    return { { QStringLiteral("stream_id"), QString::number(streamId) } };
}

} // namespace

QCoro::Task<QList<EpgProgramme>> XtreamClient::shortEpg(const LiveChannel &channel) const
{
    return fetchShortEpg(*this, channel.id);
}

QCoro::Task<QList<EpgProgramme>> XtreamClient::simpleEpg(const LiveChannel &channel) const
{
    return fetchSimpleEpg(*this, channel.id);
}

QCoro::Task<QList<EpgProgramme>> XtreamClient::fetchShortEpg(XtreamClient client, qint64 streamId)
{
    const QString action = QStringLiteral("get_short_epg");
    QueryParameters parameters = streamParameter(streamId);
    parameters.append({ QStringLiteral("limit"), QStringLiteral("1000") });
    const QUrl url = client.apiUri(action, parameters);
    const json::Value answer = co_await client.getJson(action, url, epgTimeout);
    co_return parseEpgListings(answer);
}

QCoro::Task<QList<EpgProgramme>> XtreamClient::fetchSimpleEpg(XtreamClient client, qint64 streamId)
{
    // Panels answer one spelling of this action or the other; whichever fails
    // or comes back empty, the next one is asked.
    static const std::array actions
        = { QStringLiteral("get_simple_data_table"), QStringLiteral("get_simple_date_table") };
    for (const QString &action : actions) {
        try {
            const QUrl url = client.apiUri(action, streamParameter(streamId));
            const json::Value answer = co_await client.getJson(action, url, epgTimeout);
            QList<EpgProgramme> programmes = parseEpgListings(answer);
            if (!programmes.isEmpty())
                co_return programmes;
        } catch (...) {
            // An attempt that fails for any reason only moves on to the next.
        }
    }
    co_return QList<EpgProgramme>();
}

} // namespace korvu
