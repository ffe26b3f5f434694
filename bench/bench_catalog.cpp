// Loads the large demo catalogue from the bundled panel through the real
// client and the real shell, and prints each cost as a ratio to a bare
// Boost.JSON parse of the same bytes. Every figure comes from this one run.
#include "app/catalog_cache.h"
#include "app/korvu_native_shell.h"
#include "bench_support.h"
#include "domain/xtream_client.h"
#include "memory_secrets.h"
#include "platform/text_charset.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

using namespace korvu;
using korvu::test::await;

namespace {

constexpr int loadTimeoutMs = 600000;
constexpr int repeats = 3;

using bench::figure;
using bench::residentBytes;

double medianMs(const std::function<void()> &work)
{
    return bench::medianMs(repeats, work);
}

struct RawReply
{
    QByteArray body;
    QByteArray contentType;
};

RawReply fetchRaw(QNetworkAccessManager &network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, loadTimeoutMs))
        throw std::runtime_error("the panel did not answer");
    return { reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray() };
}

// Decode of each list reply, through the client's own step after the
// download (charset check, parse, records), against a bare parse.
template<typename Record>
void measureDecode(const XtreamClient &client, QNetworkAccessManager &network, const char *name, const char *action,
    std::string_view key)
{
    const QString label = QString::fromLatin1(action);
    const RawReply raw = fetchRaw(network, client.apiUri(label));
    qsizetype records = 0;
    const auto decode = [&] {
        const QByteArray text = charset::toUtf8(raw.body, charset::ofReply(raw.contentType, raw.body));
        records = client.decodeRecords<Record>(text, label, key).size();
    };
    // One untimed run first: the first use of this much fresh memory costs
    // page faults that only the step measured first would otherwise pay.
    decode();
    const double bareMs = bench::bareJsonParseMs(raw.body);
    const double decodeMs = medianMs(decode);
    figure(std::string(name) + "_records", static_cast<double>(records));
    figure(std::string(name) + "_bytes", static_cast<double>(raw.body.size()));
    figure(std::string(name) + "_decode_ms", decodeMs);
    figure(std::string(name) + "_decode_ratio", decodeMs / bareMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    test::DemoPanelProcess panel({ QStringLiteral("--size"), QStringLiteral("large") });
    QTemporaryDir storeDir;

    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(storeDir.filePath(QStringLiteral("prefs.sqlite")));
    services.secrets = std::make_shared<bench::MemorySecrets>();
    KorvuNativeShell shell(services, false);
    QSignalSpy started(&shell, &KorvuNativeShell::restoreFinished);
    if (!started.wait(loadTimeoutMs))
        return 1;

    // The full load through the shell: account, lists, indexes, cache write.
    // Its resident growth is what the loaded catalogue costs the application
    // (records, browse indexes, and the cache text the store keeps in memory).
    const qint64 residentBefore = residentBytes();
    shell.titleField()->setText(QStringLiteral("Demo"));
    shell.serverField()->setText(panel.baseUrl());
    shell.userField()->setText(QStringLiteral("demo"));
    shell.passField()->setText(QStringLiteral("demo-pass"));
    await(shell.saveAndLoadProfileTask(), loadTimeoutMs);
    const qint64 residentAfter = residentBytes();
    if (shell.series().isEmpty()) {
        std::fprintf(stderr, "the load failed: %s\n", qPrintable(shell.statusMessage()));
        return 1;
    }
    const XtreamProfile profile = *shell.activeProfile();
    const auto records
        = static_cast<double>(shell.liveChannels().size() + shell.movies().size() + shell.series().size());
    figure("loaded_records", records);
    figure("resident_bytes_per_100k_records", static_cast<double>(residentAfter - residentBefore) / records * 100000.0);

    QNetworkAccessManager network;
    const XtreamClient client(profile, &network);
    measureDecode<LiveChannel>(client, network, "live", "get_live_streams", "streams");
    measureDecode<VodMovie>(client, network, "movies", "get_vod_streams", "movies");
    measureDecode<SeriesShow>(client, network, "series", "get_series", "series");

    // The cache text as the shell writes and reads it.
    const catalog::Catalog loaded { shell.liveCategories(), shell.movieCategories(), shell.seriesCategories(),
        shell.liveChannels(), shell.movies(), shell.series() };
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray cacheText;
    const double writeMs = medianMs([&] { cacheText = catalog::encode(loaded, now, profile.password); });
    const double bareCacheMs = bench::bareJsonParseMs(cacheText);
    bool restored = false;
    const double restoreMs = medianMs([&] {
        const auto decoded = catalog::decodeUsable(cacheText, now, profile.password);
        restored = decoded && decoded->movies == loaded.movies && decoded->liveChannels == loaded.liveChannels;
    });
    // The shell's own restore: store read, decode, reset, indexes, browse lists.
    const double shellRestoreMs = medianMs([&] { await(shell.loadCatalog(false), loadTimeoutMs); });
    if (!restored || !shell.statusMessage().startsWith(QStringLiteral("Catalogo caricato dalla cache"))) {
        std::fprintf(stderr, "the cache did not restore: %s\n", qPrintable(shell.statusMessage()));
        return 1;
    }
    figure("cache_bytes", static_cast<double>(cacheText.size()));
    figure("cache_bare_parse_ms", bareCacheMs);
    figure("cache_write_ms", writeMs);
    figure("cache_write_ratio", writeMs / bareCacheMs);
    figure("cache_restore_ms", restoreMs);
    figure("cache_restore_ratio", restoreMs / bareCacheMs);
    figure("shell_restore_ms", shellRestoreMs);
    return 0;
}
