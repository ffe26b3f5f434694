// Downloads of the shell against the demo panel: files, temporary files and
// what happens to them on every kind of failure, the task list and its
// states, the request headers, the status texts and console lines, series,
// the stall time-out and the host's progress messages.
#include "app/download_naming.h"
#include "app/profile_storage.h"
#include "support/console_capture.h"
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <qcoro/qcoronetworkreply.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace korvu;
using korvu::test::await;

namespace {

// The request header `name`, whatever the case the client wrote it in.
QString headerOf(const boost::json::object &headers, const char *name)
{
    // Values that are not strings are skipped, and an absent header gives a null string, so a
    // comparison with the expected text fails rather than throws.
    for (const auto &[key, value] : headers)
        if (QString::fromStdString(std::string(key)).compare(QLatin1String(name), Qt::CaseInsensitive) == 0
            && value.is_string())
            return QString::fromStdString(std::string(value.as_string()));
    return {};
}

// The URL is taken by value because the coroutine frame must still own it after suspending.
// Network errors are not checked here: the caller has to judge the returned bytes.
QCoro::Task<QByteArray> fetchBody(QNetworkAccessManager *network, QUrl url)
{
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    co_await qCoro(reply).waitForFinished();
    // deleteLater only queues the deletion for the event loop, so the reply is still alive for the
    // readAll that follows.
    reply->deleteLater();
    co_return reply->readAll();
}

// A missing file and an empty one both give an empty array. Comparing with the reference movie
// still tells them from a good download, since that body is checked to be larger than 100000
// bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `root`, relative to it, sorted.
QStringList filesUnder(const QString &root)
{
    // Hidden entries are included so that a leftover temporary file shows up whatever its name.
    // QDirIterator promises no order, hence the sort before lists are compared.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The movie's URL on the panel's other scheme first, so that the panel's
// plain-HTTP answer is the last candidate and its failure the final one.
QString httpsFirst(const QString &httpUrl)
{
    QString url = httpUrl;
    return url.replace(0, 4, QStringLiteral("https"));
}

} // namespace

// One panel process serves the whole run, while home folder, console capture and shell are renewed
// for each test. A test begins with startShell, which also empties the logs that its checks read.
class ShellDownloadsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DemoPanelProcess> m_panel;
    // Owns the running shell. The reference returned by startShell is valid until this is reset in
    // cleanup or replaced by another startShell.
    std::unique_ptr<test::ShellFixture> m_fixture;
    // The network thread logs too (TLS handshakes).
    std::optional<test::ConsoleCapture> m_console;
    // Stands in for the user's home, so listing it shows whatever a download left behind.
    // Replacing it in init deletes the previous test's folder with its contents.
    std::unique_ptr<QTemporaryDir> m_home;
    // The test's own client, used for the reference body and for looking up series details. What
    // it asks of the panel lands in the same request log as the shell's requests.
    QNetworkAccessManager m_network;
    // The reference bytes, fetched once for movie 100001. The panel serves the same content for
    // the other titles, so tests with different ids compare against it too.
    QByteArray m_movieBody;

    // Starts a shell that already has the demo profile stored and its catalogue loaded. The server
    // may be a fault URL, in which case the fault can hit the provider requests of the whole
    // session and not just one download.
    KorvuNativeShell &startShell(const QString &server, double timeScale = 0.5)
    {
        const XtreamProfile profile = test::demoPanelProfile(server, QStringLiteral("m3u8"));
        m_fixture = std::make_unique<test::ShellFixture>();
        {
            // The profile has to be written before the shell starts. The inner block ends this
            // function's hold on the store before that happens.
            auto store = std::make_shared<PreferencesStore>(m_fixture->storePath());
            await(store->open());
            await(profiles::persistProfiles(store, m_fixture->secrets, { profile }, profile.id));
        }
        // The factor shrinks the shell's time-outs: at 0.05 a limit of 60 s runs out after 3 s. It
        // is set before the start so that start-up runs under it as well.
        m_fixture->clock->setTimeScale(timeScale);
        KorvuNativeShell &shell = m_fixture->start();
        // The QtTest macros return without a value and cannot be used in a function with a result,
        // so a failed start is thrown instead.
        if (shell.movieCount() == 0)
            throw std::runtime_error("the catalogue did not load");
        // Drops what start-up produced. Tests rely on this when they count panel requests or take
        // the first status line as the download's own.
        m_panel->takeRequests();
        m_fixture->statusLog.clear();
        return shell;
    }

    QString folder() const { return m_home->path() + QStringLiteral("/Downloads/KorvuIPTV"); }
    // The prefix puts a fault on this one address: "/fault/delay=1" with id 100003 gives the base
    // URL followed by /fault/delay=1/movie/demo/demo-pass/100003.mp4. The catalogue requests stay
    // unaffected.
    QString movieUrl(qint64 id, const QString &prefix = {}) const
    {
        return m_panel->baseUrl() + prefix + QStringLiteral("/movie/demo/demo-pass/%1.mp4").arg(id);
    }
    static VodMovie movie(const KorvuNativeShell &shell, qint64 id) { return test::recordById(shell.movies(), id); }
    // Returns a copy, that is, a snapshot. After another download or progress message it must be
    // fetched again to see the new state.
    static DownloadTask taskOf(const KorvuNativeShell &shell, qint64 id)
    {
        const DownloadTask *task = shell.downloadManager().task(id);
        if (!task)
            throw std::runtime_error("no download task for " + std::to_string(id));
        return *task;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_panel = std::make_unique<test::DemoPanelProcess>();
        // The first movie request makes the panel's media files.
        m_movieBody = await(fetchBody(&m_network, QUrl(movieUrl(100001))), 120000);
        // Keeps an error page from becoming the reference. The size also matters to the write
        // failure test, whose limit of 65536 bytes has to be smaller than the movie.
        QVERIFY(m_movieBody.size() > 100000);
    }

    // HOME must point to the new folder before a shell starts, and the capture must exist before
    // the shell writes its first console line.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toLocal8Bit());
        m_console.emplace();
    }

    // Also runs after a failed test. The shell goes first, so that its threads have a live capture
    // to log to until they end.
    void cleanup()
    {
        m_fixture.reset();
        m_console.reset();
    }

    void movieIsSavedWholeWithTheThreeHeaders()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100001);
        QList<double> progress;
        // The task is read at the moment of the signal, so the list holds the progress values a
        // view would have seen, in order.
        QObject::connect(shell.downloadListModel(), &QAbstractItemModel::dataChanged, &shell,
            [&] { progress.append(taskOf(shell, film.id).progress); });

        await(shell.downloadMovie(film));

        const QString path = folder() + u'/' + download::safeFileName(film.name) + u'.'
            + download::safeExtension(film.containerExtension);
        const DownloadTask task = taskOf(shell, film.id);
        QCOMPARE(task.status, DownloadStatus::completed);
        QCOMPARE(task.progress, 1.0);
        QCOMPARE(task.filePath, path);
        QCOMPARE(fileBytes(path), m_movieBody);
        // Listing the whole home rather than the download folder proves that the finished file is
        // the sole one and no temporary file remains.
        QCOMPARE(filesUnder(m_home->path()), QStringList { QDir(m_home->path()).relativeFilePath(path) });
        QCOMPARE(shell.section(), AppSection::downloads);
        QCOMPARE(m_fixture->statusLog.first(), QStringLiteral("Download avviato: ") + film.name);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download completato: ") + film.name);
        // Progress is reported as chunks arrive, then the completion.
        QVERIFY(progress.size() >= 2);
        // A first value above zero shows that the length was known when the first chunk was
        // reported. The sorted check after it allows repeated values but no step back.
        QVERIFY(progress.first() > 0.0);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));

        const boost::json::array requests = m_panel->takeRequests();
        // A single request means the first candidate was enough and the other scheme was not tried
        // at the panel.
        QCOMPARE(requests.size(), 1u);
        const boost::json::object &headers = requests.at(0).at("headers").as_object();
        QCOMPARE(headerOf(headers, "User-Agent"), QStringLiteral("VLC/3.0.20 LibVLC/3.0.20"));
        QCOMPARE(headerOf(headers, "Referer"), m_panel->baseUrl() + u'/');
        QCOMPARE(headerOf(headers, "Accept"), QStringLiteral("*/*"));

        const QStringList traced = m_console->lines().filter(QStringLiteral("[korvu-tv] download"));
        QVERIFY(!traced.filter(QStringLiteral("download prepared movieId=100001")).isEmpty());
        QVERIFY(!traced.filter(QStringLiteral("status=200 length=%1").arg(m_movieBody.size())).isEmpty());
        QVERIFY(!traced.filter(QStringLiteral("download completed movieId=100001")).isEmpty());
        // The password must not reach the console. The next check makes sure the address is still
        // traced, so this one cannot pass merely because no URL was printed.
        QVERIFY(traced.filter(QStringLiteral("demo-pass")).isEmpty());
        QVERIFY(!traced.filter(QStringLiteral("/movie/demo/")).isEmpty());
    }

    void aLargeBodyIsSavedIntact()
    {
        // Large enough for written parts to be flushed and dropped from the
        // page cache while the rest arrives.
        constexpr int mebibytes = 40;
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100015);

        // The fault URL makes the panel send a generated body of the given size in place of the
        // movie.
        await(shell.downloadMovie(film,
            m_panel->faultUrl(QStringLiteral("bulk=%1").arg(mebibytes))
                + QStringLiteral("/movie/demo/demo-pass/%1.mp4").arg(film.id)));

        const DownloadTask task = taskOf(shell, film.id);
        QCOMPARE(task.status, DownloadStatus::completed);
        QFile file(task.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Shifting by 20 turns mebibytes into bytes: 40 becomes 41943040.
        QCOMPARE(file.size(), qint64(mebibytes) << 20);
        // The panel's filler: the bytes 0-255 over and over.
        QByteArray block(1 << 20, Qt::Uninitialized);
        // One MiB is 4096 runs of 256 bytes, so each MiB of the file starts again at byte 0 and
        // the same block fits every part.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i % 256);
        // Reading in parts keeps memory use at about one MiB at a time and names the first part
        // that differs.
        for (int part = 0; part < mebibytes; ++part)
            QVERIFY2(file.read(block.size()) == block, qPrintable(QStringLiteral("MiB %1 differs").arg(part)));
        QCOMPARE(filesUnder(m_home->path()), QStringList { QDir(m_home->path()).relativeFilePath(task.filePath) });
    }

    void withoutLengthTheProgressIsUnknownUntilDone()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100002);
        QList<double> progress;
        QObject::connect(shell.downloadListModel(), &QAbstractItemModel::dataChanged, &shell,
            [&] { progress.append(taskOf(shell, film.id).progress); });

        await(shell.downloadMovie(film, movieUrl(film.id, QStringLiteral("/fault/nolength=1"))));

        QCOMPARE(taskOf(shell, film.id).status, DownloadStatus::completed);
        // Needs at least one chunk report besides the completion. Otherwise the list would be
        // empty after removeLast and all_of would hold for nothing.
        QVERIFY(progress.size() >= 2);
        progress.removeLast(); // the completion
        // Without a length no fraction can be computed; -1.0 is the marker for unknown progress.
        QVERIFY(std::all_of(progress.cbegin(), progress.cend(), [](double value) { return value == -1.0; }));
        QCOMPARE(fileBytes(taskOf(shell, film.id).filePath), m_movieBody);
    }

    void everyCandidateFailingLeavesNoFile()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie broken = movie(shell, 100057);

        await(shell.downloadMovie(broken));

        DownloadTask task = taskOf(shell, broken.id);
        QCOMPARE(task.status, DownloadStatus::failed);
        // The error is optional, so its presence is tested before its text. The last candidate
        // here is the https one, whose wording is not the panel's, so the text itself is left
        // open.
        QVERIFY(task.error && !task.error->isEmpty());
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download non riuscito: ") + broken.name);
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
        // Both schemes were tried, http first.
        const QStringList candidates
            = m_console->lines().filter(QStringLiteral("download candidate failed movieId=100057"));
        QCOMPARE(candidates.size(), 2);
        QVERIFY(candidates.at(0).contains(QStringLiteral("url=\"http://")));
        QVERIFY(candidates.at(0).contains(QStringLiteral("error=\"HTTP 404\"")));
        QVERIFY(candidates.at(1).contains(QStringLiteral("url=\"https://")));

        // With https first, the final error is the panel's own answer.
        await(shell.downloadMovie(broken, httpsFirst(movieUrl(broken.id))));
        // The earlier copy still describes the first attempt, so the task is read again.
        task = taskOf(shell, broken.id);
        QCOMPARE(task.status, DownloadStatus::failed);
        QCOMPARE(task.error, QStringLiteral("HTTP 404"));
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
        // The second attempt reuses the entry of the same movie id instead of adding another row.
        QCOMPARE(shell.downloadListModel()->count(), 1);
    }

    void secondTapWhileRunningOnlyShowsTheDownloads()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100003);
        // The coroutine runs up to its first suspension as soon as it is called. Keeping the task
        // unawaited leaves the download running while the delay holds back the panel's answer.
        QCoro::Task<> first = shell.downloadMovie(film, movieUrl(film.id, QStringLiteral("/fault/delay=1")));
        // Leaves the downloads page first, so that finding it open again later must be the work of
        // the second call.
        shell.changeSection(static_cast<int>(AppSection::movies));

        await(shell.downloadMovie(film));

        QCOMPARE(shell.section(), AppSection::downloads);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download gia in corso: ") + film.name);
        QVERIFY(
            !m_console->lines().filter(QStringLiteral("download skipped already-running movieId=100003")).isEmpty());
        // A task can be moved but not copied. Awaiting it here also lets the first download end
        // before its result is checked.
        await(std::move(first));
        QCOMPARE(taskOf(shell, film.id).status, DownloadStatus::completed);
        // One request for two calls shows that the second did not start a transfer of its own.
        QCOMPARE(m_panel->takeRequests().size(), 1u);
    }

    void seriesDownloadsItsFirstEpisode()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const SeriesShow series = test::recordById(shell.series(), 400001);
        // Asks the panel directly for the episodes to learn which one to expect. This adds a
        // request to the log, which is why the check further down looks at the last entry and not
        // at the count.
        const SeriesDetailData detail = await(XtreamClient(*shell.activeProfile(), &m_network).seriesDetail(series));
        const SeriesEpisode first = test::recordById(detail.episodes, 1000021); // season 1, episode 1

        await(shell.downloadSeries(series));

        QCOMPARE(m_fixture->statusLog.first(), QStringLiteral("Preparazione download: ") + series.name + "...");
        // The task is filed under the episode's id, not the series' id.
        const DownloadTask task = taskOf(shell, first.id);
        QCOMPARE(task.movie.name, series.name + QStringLiteral(" · ") + first.title);
        QCOMPARE(task.movie.streamIcon, series.cover);
        QCOMPARE(task.status, DownloadStatus::completed);
        QCOMPARE(shell.downloadListModel()->count(), 1);
        QCOMPARE(fileBytes(task.filePath), m_movieBody);
        const boost::json::array requests = m_panel->takeRequests();
        QVERIFY(QString::fromStdString(std::string(requests.back().at("path").as_string()))
                    .startsWith(QStringLiteral("/series/demo/demo-pass/1000021.")));
    }

    void seriesDetailFailureIsReported()
    {
        // The fault names a single provider action, so the catalogue still loads and just the
        // series details answer with status 500.
        KorvuNativeShell &shell = startShell(m_panel->faultUrl(QStringLiteral("action=get_series_info,status=500")));
        const SeriesShow series = test::recordById(shell.series(), 400001);

        await(shell.downloadSeries(series));

        QVERIFY(shell.statusMessage().startsWith(QStringLiteral("Download serie non riuscito: ")));
        // The details are needed to choose an episode, so a failure there must leave no task in
        // the list.
        QCOMPARE(shell.downloadListModel()->count(), 0);
    }

    void stalledTransferFailsAsATimeOut()
    {
        // Sixty seconds of silence become 3 s; the panel pauses for 30 s.
        KorvuNativeShell &shell = startShell(m_panel->baseUrl(), 0.05);
        const VodMovie film = movie(shell, 100004);
        QElapsedTimer elapsed;
        elapsed.start();

        // With https first, the stalled http transfer is the last candidate and its time-out
        // becomes the task's error.
        await(shell.downloadMovie(film, httpsFirst(movieUrl(film.id, QStringLiteral("/fault/stall=30")))));

        // The bound lies between the scaled limit of 3 s and the panel's pause of 30 s, so the
        // time-out must have ended the transfer, not the panel resuming.
        QVERIFY(elapsed.elapsed() < 20000);
        const DownloadTask task = taskOf(shell, film.id);
        QCOMPARE(task.status, DownloadStatus::failed);
        QCOMPARE(task.error, QStringLiteral("Tempo scaduto: il server non invia più dati"));
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
    }

    void hostileExtensionStaysInTheFolder()
    {
        // The slashes are percent-encoded so that they do not split the fault URL. The catalogue
        // then delivers the extension as "../../x", which the check below confirms before the
        // download relies on it.
        KorvuNativeShell &shell = startShell(m_panel->faultUrl(QStringLiteral("extension=..%2F..%2Fx")));
        const VodMovie hostile = movie(shell, 100005);
        QCOMPARE(hostile.containerExtension, QStringLiteral("../../x"));

        // The explicit address ends in .mp4, so the odd extension affects the local file name and
        // not the request.
        await(shell.downloadMovie(hostile, movieUrl(hostile.id)));

        const DownloadTask task = taskOf(shell, hostile.id);
        QCOMPARE(task.status, DownloadStatus::completed);
        // Of "../../x" just the "x" survives, so the path has no parent steps and stays directly
        // in the download folder.
        QCOMPARE(task.filePath, folder() + u'/' + download::safeFileName(hostile.name) + QStringLiteral(".x"));
        QCOMPARE(filesUnder(m_home->path()), QStringList { QDir(m_home->path()).relativeFilePath(task.filePath) });
    }

    void failedRetryKeepsTheEarlierFile()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100006);
        await(shell.downloadMovie(film));
        // Remembered before the retry, because the retry works on the same task.
        const QString path = taskOf(shell, film.id).filePath;
        QCOMPARE(fileBytes(path), m_movieBody);

        // Half the body, then the connection closes.
        await(shell.downloadMovie(film, httpsFirst(movieUrl(film.id, QStringLiteral("/fault/truncate=1")))));

        QCOMPARE(taskOf(shell, film.id).status, DownloadStatus::failed);
        // The failed retry may not touch the finished file; a partial body must go elsewhere until
        // it is complete.
        QCOMPARE(fileBytes(path), m_movieBody);
        QCOMPARE(filesUnder(m_home->path()), QStringList { QDir(m_home->path()).relativeFilePath(path) });
    }

    void closingTheShellStopsARunningDownloadAndRemovesItsFile()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100014);
        // The call returns with the task already listed, so its final path can be read on the next
        // line without running the event loop.
        QCoro::Task<> running = shell.downloadMovie(film, movieUrl(film.id, QStringLiteral("/fault/stall=30")));
        const QString partial = download::partialPath(taskOf(shell, film.id).filePath);
        // Half the body is written; the panel holds back the rest.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(partial).size(), m_movieBody.size() / 2, 20000);

        // Ends the shell while the transfer is waiting. The shell reference must not be used from
        // here on.
        m_fixture->stop();

        // Checked directly after stop, so the partial file has to be gone by the time it returns,
        // not at some later turn of the loop.
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
        // The abandoned download ends quietly once the loop runs again.
        QTRY_VERIFY(running.isReady());
        // Checked a second time because the resumed coroutine could otherwise write or rename
        // something after the first look.
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
    }

    void sameFileNameRunningTwiceGetsTwoFiles()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100007);
        VodMovie namesake = movie(shell, 100009);
        // Same name and extension but a different id: two separate tasks that want the same path.
        namesake.name = film.name;
        namesake.containerExtension = film.containerExtension;

        // The stall keeps the first download unfinished while the second picks its name. The clash
        // is therefore with a file still in progress.
        QCoro::Task<> first = shell.downloadMovie(film, movieUrl(film.id, QStringLiteral("/fault/stall=1")));
        await(shell.downloadMovie(namesake, movieUrl(namesake.id)));
        await(std::move(first));

        const QString firstPath = taskOf(shell, film.id).filePath;
        const QString secondPath = taskOf(shell, namesake.id).filePath;
        // The later download gets the number, so "Film.mp4" is followed by "Film (2).mp4".
        QCOMPARE(QFileInfo(secondPath).fileName(),
            download::safeFileName(film.name) + QStringLiteral(" (2).")
                + download::safeExtension(film.containerExtension));
        QCOMPARE(fileBytes(firstPath), m_movieBody);
        QCOMPARE(fileBytes(secondPath), m_movieBody);
    }

    void writeFailureFailsTheCandidateAndRemovesTheTemporaryFile()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100010);
        // Files of this process may not grow past 64 KiB while it runs.
        std::signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, a write past the limit returns an error instead of ending the
        // process. The old limit is kept for restoring.
        rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Lowers the soft limit alone; the hard limit stays, so the process may raise the soft one
        // again. The 65536 bytes are less than the movie's size, so the write must fail partway.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);

        await(shell.downloadMovie(film, httpsFirst(movieUrl(film.id))));

        // Restored before the checks, because a failing check leaves the function at once and
        // later tests would inherit the limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        const DownloadTask task = taskOf(shell, film.id);
        QCOMPARE(task.status, DownloadStatus::failed);
        QVERIFY2(task.error->startsWith(QStringLiteral("Scrittura del file non riuscita: ")), qPrintable(*task.error));
        QCOMPARE(filesUnder(m_home->path()), QStringList {});
    }

    void hostProgressAppliesToARunningDownload()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100011);
        const VodMovie idle = movie(shell, 100012);
        // The delay holds back the first byte for 2 s, so progress stays at 0.0 except for what
        // the messages below set.
        QCoro::Task<> running = shell.downloadMovie(film, movieUrl(film.id, QStringLiteral("/fault/delay=2")));
        // An invalid QVariant leaves its key out, so passing {} as the progress builds an
        // incomplete message rather than one with a null value.
        const auto message = [](QVariant id, QVariant progress) {
            QVariantMap members;
            if (id.isValid())
                members.insert(QStringLiteral("movieId"), id);
            if (progress.isValid())
                members.insert(QStringLiteral("progress"), progress);
            return QVariant(members);
        };

        // Malformed: refused, nothing changes.
        QVERIFY(!shell.handleDownloadProgressMessage(QVariant(QStringLiteral("100011"))));
        // The id and the progress must be real numbers. Text that merely looks like one is
        // refused, here for the id and next for the progress.
        QVERIFY(!shell.handleDownloadProgressMessage(message(QStringLiteral("100011"), 0.5)));
        QVERIFY(!shell.handleDownloadProgressMessage(message(film.id, QStringLiteral("0.5"))));
        QCOMPARE(taskOf(shell, film.id).progress, 0.0);
        // Incomplete or about another title: accepted, ignored.
        QVERIFY(shell.handleDownloadProgressMessage(message(film.id, {})));
        QVERIFY(shell.handleDownloadProgressMessage(message(idle.id, 0.5)));
        QCOMPARE(taskOf(shell, film.id).progress, 0.0);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download avviato: ") + film.name);

        // An int id matches the 64-bit movie id. The stored progress stays exact while the text
        // rounds it: 0.426 is 42.6 percent and shows as 43%.
        QVERIFY(shell.handleDownloadProgressMessage(message(int(film.id), 0.426)));
        QCOMPARE(taskOf(shell, film.id).progress, 0.426);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download 43%: ") + film.name);
        // A whole number sent as a double is accepted as an id too. Progress is clamped to the
        // range 0 to 1, so 7 becomes 1.0 and shows as 100%.
        QVERIFY(shell.handleDownloadProgressMessage(message(double(film.id), 7)));
        QCOMPARE(taskOf(shell, film.id).progress, 1.0);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download 100%: ") + film.name);
        // The lower end of the clamp: -3 becomes 0.0, and zero progress is worded as preparation
        // instead of 0%.
        QVERIFY(shell.handleDownloadProgressMessage(message(film.id, -3)));
        QCOMPARE(taskOf(shell, film.id).progress, 0.0);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Download in preparazione: ") + film.name);

        await(std::move(running));
        // After completion the message is still well formed and accepted, but it may not pull a
        // finished task back from 1.0 to 0.2.
        QVERIFY(shell.handleDownloadProgressMessage(message(film.id, 0.2)));
        QCOMPARE(taskOf(shell, film.id).progress, 1.0);
    }

    void openingACompletedTaskShowsItsPath()
    {
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        const VodMovie film = movie(shell, 100013);
        await(shell.downloadMovie(film));

        // Takes the movie id, not a path; the file's location comes from the task.
        shell.openDownloadedFile(film.id);

        const QString path = taskOf(shell, film.id).filePath;
        QCOMPARE(shell.statusMessage(), QStringLiteral("File salvato in: ") + path);
        QVERIFY(!m_console->lines().filter(QStringLiteral("open download requested path=\"%1\"").arg(path)).isEmpty());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ShellDownloadsTest)
#include "test_shell_downloads.moc"
