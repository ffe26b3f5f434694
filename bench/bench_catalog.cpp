// Loads the large demo catalogue through the real client and the cache code,
// and prints each cost as a ratio to a bare Boost.JSON parse of the same bytes.
#include "app/catalog_cache.h"
#include "domain/xtream_client.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <cstdio>

using namespace korvu;
using korvu::test::await;

namespace {

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void figure(const char *name, double value)
{
    std::printf("figure %s %.3f\n", name, value);
    std::fflush(stdout);
}

QByteArray fetchRaw(QNetworkAccessManager &network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 300000))
        throw std::runtime_error("the panel did not answer");
    return reply->readAll();
}

double bareParseMs(const QByteArray &bytes)
{
    return msOf([&] { json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); });
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    test::DemoPanelProcess panel({ QStringLiteral("--size"), QStringLiteral("large") });
    QNetworkAccessManager network;
    XtreamProfile profile;
    profile.serverUrl = panel.baseUrl();
    profile.username = QStringLiteral("demo");
    profile.password = QStringLiteral("demo-pass");
    const XtreamClient client(profile, &network);

    // Warm the panel so its one-off generation is not measured.
    for (const char *action : { "get_live_streams", "get_vod_streams", "get_series" })
        fetchRaw(network, client.apiUri(QString::fromLatin1(action)));

    catalog::Catalog loaded;
    const auto measureList = [&](const char *name, const char *action, auto fetch) {
        const QByteArray raw = fetchRaw(network, client.apiUri(QString::fromLatin1(action)));
        const double bare = bareParseMs(raw);
        QElapsedTimer timer;
        timer.start();
        auto records = fetch();
        const double total = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // The client's figure includes the loopback download; subtract a raw fetch.
        const double download = msOf([&] { fetchRaw(network, client.apiUri(QString::fromLatin1(action))); });
        figure((std::string(name) + "_records").c_str(), static_cast<double>(records.size()));
        figure((std::string(name) + "_decode_ratio").c_str(), std::max(0.0, total - download) / bare);
        return records;
    };
    loaded.liveChannels = measureList("live", "get_live_streams", [&] { return await(client.liveStreams(), 300000); });
    loaded.movies = measureList("movies", "get_vod_streams", [&] { return await(client.vodStreams(), 300000); });
    loaded.series = measureList("series", "get_series", [&] { return await(client.seriesStreams(), 300000); });

    const QDateTime now = QDateTime::currentDateTime();
    QString cacheText;
    const double writeMs = msOf([&] { cacheText = catalog::encode(loaded, now); });
    const QByteArray cacheBytes = cacheText.toUtf8();
    const double bareCache = bareParseMs(cacheBytes);
    std::optional<catalog::Catalog> restored;
    const double restoreMs = msOf([&] { restored = catalog::decodeUsable(cacheText, now); });
    if (!restored || restored->movies.size() != loaded.movies.size()) {
        std::fprintf(stderr, "the cache did not restore\n");
        return 1;
    }
    figure("cache_bytes", static_cast<double>(cacheBytes.size()));
    figure("cache_write_ratio", writeMs / bareCache);
    figure("cache_restore_ratio", restoreMs / bareCache);
    figure("cache_restore_ms", restoreMs);
    const double records
        = static_cast<double>(loaded.liveChannels.size() + loaded.movies.size() + loaded.series.size());
    figure("resident_bytes_per_100k_records", static_cast<double>(residentBytes()) / records * 100000.0);
    return 0;
}
