// Downloads a 500 MiB body from the bundled panel over loopback, through the
// shell and with `curl -o`, in alternating rounds: how much resident memory
// grows while the shell downloads (the body must stream to disk, not pile up)
// and the shell's rate against curl's.
#include "app/korvu_native_shell.h"
#include "bench_support.h"
#include "memory_secrets.h"
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace korvu;
using korvu::test::await;

namespace {

constexpr int bodyMiB = 500;
// The count is odd, so each reported median is one real round, and a single slow one cannot shift
// the result the way a mean would.
constexpr int rounds = 3;
constexpr int roundTimeoutMs = 600000;
constexpr double mebibyte = 1024.0 * 1024.0;

// Seconds `curl -o` takes to save `url` into `path`; negative when it fails.
double curlSeconds(const QString &url, const QString &path)
{
    QProcess curl;
    QElapsedTimer timer;
    // Timing starts before the process does, so launching curl counts in its time. A curl that
    // cannot start and one that outlasts the limit both make waitForFinished return false and end
    // up as -1.
    timer.start();
    curl.start(QStringLiteral("curl"), { QStringLiteral("-sS"), QStringLiteral("-o"), path, url });
    if (!curl.waitForFinished(roundTimeoutMs) || curl.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    test::DemoPanelProcess panel;
    QTemporaryDir home;
    QTemporaryDir storeDir;
    // HOME must change before the shell exists, so that paths it derives from HOME fall inside the
    // temporary directory, which is deleted at exit.
    qputenv("HOME", home.path().toLocal8Bit());

    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(storeDir.filePath(QStringLiteral("prefs.sqlite")));
    services.secrets = std::make_shared<bench::MemorySecrets>();
    services.playerOutput = MpvPlayer::Output::Null;
    KorvuNativeShell shell(std::move(services), false);
    QSignalSpy started(&shell, &KorvuNativeShell::restoreFinished);
    // The order of these tests matters: the profile loads only after the restore has finished, and
    // first() below needs a non-empty list.
    if (!started.wait(60000) || !test::loadDemoProfile(shell, panel.baseUrl()) || shell.movies().isEmpty()) {
        std::fprintf(stderr, "the demo profile did not load\n");
        return 1;
    }
    const VodMovie movie = shell.movies().first();
    const QString url = panel.faultUrl(QStringLiteral("bulk=%1").arg(bodyMiB))
        + QStringLiteral("/movie/demo/demo-pass/%1.mp4").arg(movie.id);
    const QString curlPath = home.filePath(QStringLiteral("curl.bin"));

    std::vector<double> appRates;
    std::vector<double> curlRates;
    double growthMiB = 0;
    for (int round = 0; round < rounds; ++round) {
        const double curlTime = curlSeconds(url, curlPath);
        // Zero is refused along with the failure value because the time is a divisor just below.
        if (curlTime <= 0) {
            std::fprintf(stderr, "curl failed\n");
            return 1;
        }
        curlRates.push_back(bodyMiB / curlTime);
        QFile::remove(curlPath);

        // The baseline is read again in each round, so memory kept from an earlier round is not
        // counted as growth. Starting the peak there keeps the growth from going negative.
        const qint64 before = bench::residentBytes();
        qint64 peak = before;
        QTimer sampler;
        // Ticks arrive through the event loop while the download is awaited. A rise and fall
        // between two ticks, 100 ms apart, goes unseen.
        QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, bench::residentBytes()); });
        sampler.start(100);
        QElapsedTimer timer;
        timer.start();
        await(shell.downloadMovie(movie, url), roundTimeoutMs);
        const double appTime = double(timer.nsecsElapsed()) / 1e9;
        sampler.stop();
        const DownloadTask *task = shell.downloadManager().task(movie.id);
        // The null test comes first because the other two read the task. The size must match
        // exactly: 500 << 20 is 524,288,000 bytes, widened to 64 bits before the shift so a larger
        // body would not overflow an int.
        if (!task || task->status != DownloadStatus::completed
            || QFileInfo(task->filePath).size() != qint64(bodyMiB) << 20) {
            std::fprintf(stderr, "the download failed: %s\n", qPrintable(shell.statusMessage()));
            return 1;
        }
        appRates.push_back(bodyMiB / appTime);
        // Memory keeps the worst round, while the rates below use the median.
        growthMiB = std::max(growthMiB, double(peak - before) / mebibyte);
        QFile::remove(task->filePath);
    }

    bench::figure("download_rss_growth_mb", growthMiB);
    // Above 1 the shell is faster: 400 MiB/s against curl's 500 gives 0.8.
    bench::figure("download_rate_ratio", bench::median(appRates) / bench::median(curlRates));
    bench::figure("download_mib_per_s", bench::median(appRates));
    bench::figure("download_curl_mib_per_s", bench::median(curlRates));
    return 0;
}
