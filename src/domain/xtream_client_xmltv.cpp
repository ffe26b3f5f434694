#include "domain/xtream_client.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

// The XMLTV guide call of XtreamClient.
namespace korvu {

using namespace std::chrono_literals;

namespace {
constexpr auto xmlTvTimeout = 120s;

// QCoro moves from a non-const lvalue given to co_return; a download's
// document is shared with every waiting caller and must stay intact.
XmlTvDocument copyOf(const XmlTvDocument &document)
{
    return document;
}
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

    if (const QSharedPointer<XmlTvDownload> running = cache.runningDownload(loginKey)) {
        co_await qCoro(running.get(), &XmlTvDownload::finished);
        if (running->error)
            std::rethrow_exception(running->error);
        co_return copyOf(*running->document);
    }

    const quint64 generation = cache.generation();
    const QSharedPointer<XmlTvDownload> download = cache.beginDownload(loginKey);
    try {
        // The guide sits beside the JSON endpoint and takes the same credentials.
        const QUrl api = client.apiUri(QString());
        QUrl url = api.resolved(QUrl(QStringLiteral("xmltv.php")));
        url.setQuery(api.query(QUrl::FullyEncoded), QUrl::StrictMode);
        const QString label = QStringLiteral("xmltv");
        QByteArray text = co_await client.getText(label, url, xmlTvTimeout);
        download->document = XmlTvDocument::fromUtf8(std::move(text));
        cache.storeDocument(loginKey, *download->document, generation);
    } catch (...) {
        download->error = std::current_exception();
    }
    cache.endDownload(loginKey, download);
    Q_EMIT download->finished();
    if (download->error)
        std::rethrow_exception(download->error);
    co_return copyOf(*download->document);
}

} // namespace korvu
