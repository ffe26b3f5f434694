#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"
#include "domain/json_text.h"
#include "domain/title_details.h"
#include "domain/xmltv_guide.h"
#include "domain/xmltv_guide_cache.h"
#include "domain/xtream_profile.h"
#include "platform/clock.h"
#include "platform/http_get.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <utility>

class QNetworkAccessManager;

namespace korvu {

// The one error of a failed provider call; its text is the message alone, so
// callers can show it right behind their own prefix.
class XtreamException : public std::exception
{
public:
    explicit XtreamException(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// Talks to one provider panel for one login. Cheap and short-lived: make one
// per operation from the profile in use. A call keeps what it needs, so the
// client may be destroyed while its calls are still running; the network
// access manager must outlive them (a call fails once it is gone).
class XtreamClient
{
public:
    // Ordered: an entry whose key is already present replaces its value there.
    using QueryParameters = QList<std::pair<QString, QString>>;

    XtreamClient(XtreamProfile profile, QNetworkAccessManager *network,
        std::shared_ptr<const Clock> clock = std::make_shared<Clock>());

    const XtreamProfile &profile() const { return m_profile; }

    // baseUrl + "/player_api.php" with username, password, action (when not
    // empty) and `extraParameters`, form-encoded; any query of the server
    // address is replaced. Throws std::invalid_argument with the URL parser's
    // message when the base URL does not parse.
    QUrl apiUri(const QString &action, const QueryParameters &extraParameters = {}) const;

    QCoro::Task<QList<XtreamCategory>> liveCategories() const;
    QCoro::Task<QList<XtreamCategory>> vodCategories() const;
    QCoro::Task<QList<XtreamCategory>> seriesCategories() const;
    QCoro::Task<QList<LiveChannel>> liveStreams() const;
    QCoro::Task<QList<VodMovie>> vodStreams() const;
    QCoro::Task<QList<SeriesShow>> seriesStreams() const;
    QCoro::Task<XtreamAccountInfo> accountInfo() const;

    // The step of a list call after its download: the reply's UTF-8 text
    // read in one pass: the objects of the reply itself when it is an array,
    // else of its member `key` when that is an array (non-objects skipped,
    // nothing when the member is missing or not an array), each read by the
    // record's fromJson, the records without an id dropped. Fails with
    // XtreamException naming `label` when the text is not JSON.
    template<typename Record>
    QList<Record> decodeRecords(const QByteArray &utf8, const QString &label, std::string_view key) const;

    QString liveUrl(const LiveChannel &channel) const;
    QString vodUrl(const VodMovie &movie) const;
    QString episodeUrl(const SeriesEpisode &episode) const;

    // Plot and genre of a movie (get_vod_info), plot, genre and episodes of a
    // series (get_series_info). Only request failures are raised.
    QCoro::Task<VodDetailData> vodDetail(const VodMovie &movie) const;
    QCoro::Task<SeriesDetailData> seriesDetail(const SeriesShow &series) const;

    // A channel's guide from get_short_epg; request failures are raised.
    QCoro::Task<QList<EpgProgramme>> shortEpg(const LiveChannel &channel) const;
    // A channel's guide from the simple data table actions; never raises, an
    // empty list when neither action gives programmes.
    QCoro::Task<QList<EpgProgramme>> simpleEpg(const LiveChannel &channel) const;

    // The XMLTV programmes of the given channels by stream id, from the
    // provider's document, downloaded once per server and user and parsed once
    // per document (see XmlTvGuideCache, which the profile-scoped reset clears).
    QCoro::Task<ChannelProgrammes> xmlTvEpgForChannels(const QList<LiveChannel> &channels) const;

    // Catch-up candidates for a past programme, with this client's profile and
    // live URLs, at the clock's present moment.
    QStringList catchupUrls(const LiveChannel &channel, const EpgProgramme &programme) const;

private:
    friend class XtreamClientTest;

    http::Headers headers() const;

    // GETs `url` and decodes its JSON, whatever its type. Fails with
    // XtreamException naming `label` on time-out, network failure, a status
    // outside 200-299 or invalid JSON; with charset::DecodingError on bytes the
    // reply's charset does not allow. `timeout` covers the whole exchange and
    // is scaled by the clock's time scale (the message keeps the unscaled one).
    QCoro::Task<json::Value> getJson(QString label, QUrl url, std::chrono::seconds timeout) const;
    // The same exchange and decoding, the body handed on as UTF-8 text; for
    // large documents, so the decoding runs on a pool thread.
    QCoro::Task<QByteArray> getText(QString label, QUrl url, std::chrono::seconds timeout) const;
    http::GetRequest request(QUrl url, std::chrono::seconds timeout) const;

    // The calls run on a copy of the client, so that they do not depend on
    // this one staying alive.
    template<typename Record>
    static QCoro::Task<QList<Record>> fetchRecords(
        XtreamClient client, QString action, std::chrono::seconds timeout, std::string_view key);
    static QCoro::Task<XtreamAccountInfo> fetchAccountInfo(XtreamClient client);
    static QCoro::Task<VodDetailData> fetchVodDetail(XtreamClient client, qint64 movieId);
    static QCoro::Task<SeriesDetailData> fetchSeriesDetail(XtreamClient client, qint64 seriesId);
    static QCoro::Task<QList<EpgProgramme>> fetchShortEpg(XtreamClient client, qint64 streamId);
    static QCoro::Task<QList<EpgProgramme>> fetchSimpleEpg(XtreamClient client, qint64 streamId);
    static QCoro::Task<ChannelProgrammes> fetchXmlTvEpg(XtreamClient client, QList<LiveChannel> channels);
    // The XMLTV document of this login, from the cache or downloaded.
    static QCoro::Task<XmlTvDocument> loadXmlTvBody(XtreamClient client);

    QString streamUrl(QLatin1String kind, qint64 id, const QString &extension) const;

    XtreamProfile m_profile;
    QPointer<QNetworkAccessManager> m_network;
    std::shared_ptr<const Clock> m_clock;
};

extern template QList<XtreamCategory> XtreamClient::decodeRecords<XtreamCategory>(
    const QByteArray &, const QString &, std::string_view) const;
extern template QList<LiveChannel> XtreamClient::decodeRecords<LiveChannel>(
    const QByteArray &, const QString &, std::string_view) const;
extern template QList<VodMovie> XtreamClient::decodeRecords<VodMovie>(
    const QByteArray &, const QString &, std::string_view) const;
extern template QList<SeriesShow> XtreamClient::decodeRecords<SeriesShow>(
    const QByteArray &, const QString &, std::string_view) const;

} // namespace korvu
