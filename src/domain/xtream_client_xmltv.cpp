#include "domain/xtream_client.h"

#include <QDebug>

// The XMLTV guide call of XtreamClient.
namespace korvu {

using namespace std::chrono_literals;

namespace {
constexpr auto xmlTvTimeout = 120s;
} // namespace

QCoro::Task<ChannelProgrammes> XtreamClient::xmlTvEpgForChannels(const QList<LiveChannel> &channels) const
{
    return fetchXmlTvEpg(*this, channels);
}

QCoro::Task<ChannelProgrammes> XtreamClient::fetchXmlTvEpg(XtreamClient client, QList<LiveChannel> channels)
{
    if (channels.isEmpty())
        co_return ChannelProgrammes();
    const XmlTvDocument document = co_await loadXmlTvBody(client);
    if (document.utf8.isEmpty())
        co_return ChannelProgrammes();
    qInfo().noquote()
        << QStringLiteral("[korvu:epg] xmltv bytes=%1 channels=%2").arg(document.length).arg(channels.size());
    const auto guide = XmlTvGuideCache::shared().guideFor(document);
    co_return guide->programmesFor(channels, client.m_clock->now());
}

QCoro::Task<XmlTvDocument> XtreamClient::loadXmlTvBody(XtreamClient client)
{
    XmlTvGuideCache &cache = XmlTvGuideCache::shared();
    const QString loginKey = client.m_profile.baseUrl() + u'|' + client.m_profile.username;
    if (auto cached = cache.document(loginKey))
        co_return *cached;

    const quint64 generation = cache.generation();
    // The guide sits beside the JSON endpoint and takes the same credentials.
    const QUrl api = client.apiUri(QString());
    QUrl url = api.resolved(QUrl(QStringLiteral("xmltv.php")));
    url.setQuery(api.query(QUrl::FullyEncoded), QUrl::StrictMode);
    XmlTvDocument document
        = XmlTvDocument::fromUtf8(co_await client.getText(QStringLiteral("xmltv"), std::move(url), xmlTvTimeout));
    cache.storeDocument(loginKey, document, generation);
    co_return document;
}

} // namespace korvu
