#include "domain/xtream_client.h"

#include "platform/console_log.h"
#include "platform/worker_task.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

// The XMLTV guide call of XtreamClient.
namespace korvu {

using namespace std::chrono_literals;

namespace {
constexpr auto xmlTvTimeout = 120s;

using GuidePointer = std::shared_ptr<const XmlTvGuide>;

// QCoro moves from a non-const lvalue given to co_return; what a pending
// download or parse holds is shared with every waiting caller and must stay
// intact, so callers get copies.
template<typename T> T copyOf(const T &value)
{
    return value;
}

// Waits for work another guide request started and takes its outcome.
template<typename Pending> QCoro::Task<> joined(QSharedPointer<Pending> pending)
{
    XmlTvPending *const watched = pending.get();
    co_await qCoro(watched, &XmlTvPending::finished);
    if (pending->error)
        std::rethrow_exception(pending->error);
}

// Tells the requests waiting for `pending` that it is over; rethrows its error.
void settle(XmlTvPending &pending)
{
    Q_EMIT pending.finished();
    if (pending.error)
        std::rethrow_exception(pending.error);
}

// The guide of a document: kept, being parsed for another request, or parsed
// now on a pool thread (a large guide takes seconds, which the user-interface
// thread must not spend).
QCoro::Task<GuidePointer> loadXmlTvGuide(XmlTvDocument document)
{
    XmlTvGuideCache &cache = XmlTvGuideCache::shared();
    if (GuidePointer guide = cache.guide(document.guideKey))
        co_return guide;
    if (const QSharedPointer<XmlTvGuideBuild> running = cache.runningBuild(document.guideKey)) {
        co_await joined(running);
        co_return copyOf(running->guide);
    }

    const quint64 generation = cache.guideGeneration();
    const QSharedPointer<XmlTvGuideBuild> build = cache.beginBuild(document.guideKey);
    try {
        auto parse = [text = document.utf8] { return std::make_shared<const XmlTvGuide>(XmlTvGuide::parse(text)); };
        build->guide = co_await worker::run(std::move(parse));
        cache.storeGuide(document.guideKey, build->guide, generation);
    } catch (...) {
        build->error = std::current_exception();
    }
    cache.endBuild(document.guideKey, build);
    settle(*build);
    co_return copyOf(build->guide);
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
    XmlTvDocument document = co_await loadXmlTvBody(client);
    if (document.utf8.isEmpty())
        co_return ChannelProgrammes();
    qCInfo(logEpg).noquote()
        << QStringLiteral("[korvu:epg] xmltv bytes=%1 channels=%2").arg(document.length).arg(channels.size());
    const GuidePointer guide = co_await loadXmlTvGuide(std::move(document));
    // Picking a page of channels out of a large guide takes tens of
    // milliseconds; the guide is immutable, so the pool can read it.
    auto select = [guide, channels = std::move(channels), now = client.m_clock->now()] {
        return guide->programmesFor(channels, now);
    };
    co_return co_await worker::run(std::move(select));
}

QCoro::Task<XmlTvDocument> XtreamClient::loadXmlTvBody(XtreamClient client)
{
    XmlTvGuideCache &cache = XmlTvGuideCache::shared();
    const QString loginKey = client.m_profile.baseUrl() + u'|' + client.m_profile.username;
    if (auto cached = cache.document(loginKey))
        co_return *cached;

    if (const QSharedPointer<XmlTvDownload> running = cache.runningDownload(loginKey)) {
        co_await joined(running);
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
        auto measure = [text = std::move(text)] { return XmlTvDocument::fromUtf8(text); };
        download->document = co_await worker::run(std::move(measure));
        cache.storeDocument(loginKey, *download->document, generation);
    } catch (...) {
        download->error = std::current_exception();
    }
    cache.endDownload(loginKey, download);
    settle(*download);
    co_return copyOf(*download->document);
}

} // namespace korvu
