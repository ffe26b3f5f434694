// The player session of the shell against the demo panel, with a player that
// shows no picture and plays no sound: live channels and their container
// fallback, the first-frame check, movie candidates, resume, the request
// headers the panel receives and the console lines written on the way.
#include "support/console_capture.h"
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

#include <QProcess>
#include <optional>

using namespace korvu;
using korvu::test::await;

namespace {

// Film requests are compared with this string exactly and live requests with mobileAgent below, so
// a change to either agent in the shell must be repeated here.
const QString desktopAgent = QStringLiteral("VLC/3.0.20 LibVLC/3.0.20");
const QString mobileAgent = QStringLiteral("Mozilla/5.0 (Linux; Android 9; SM-G960F) AppleWebKit/537.36 (KHTML, like "
                                           "Gecko) Chrome/120.0.0.0 Mobile Safari/537.36 IPTVSmartersPlayer/3.1.5");

// The media requests the panel received, as {target, user_agent, referer}.
QList<boost::json::object> mediaRequests(test::DemoPanelProcess &panel)
{
    // Entries without a "media" object are skipped, and those kept stay in the order
    // takeRequests() gave them, which the container fallback test relies on.
    QList<boost::json::object> media;
    for (const boost::json::value &request : panel.takeRequests())
        if (const auto *entry = request.as_object().if_contains("media"))
            media.append(entry->as_object());
    return media;
}

// A missing key or a value that is not a string gives a null QString. The comparison in the test
// then fails with a readable message instead of an exception from the JSON library.
QString textOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string() ? QString::fromStdString(std::string(value->as_string())) : QString();
}

} // namespace

// One panel process serves the whole run, while the shell and its fixture are built anew by
// startShell() and dropped in cleanup(). Test functions therefore share the panel's catalogue but
// no shell state. Most follow one pattern: start a shell, run play tasks to their end with
// await(), then compare the shell's state, its status log and the media requests that reached the
// panel.
class ShellPlaybackTest : public QObject
{
    Q_OBJECT

private:
    // A shell on the panel with one saved profile whose live container is
    // `container`, its catalogue loaded.
    KorvuNativeShell &startShell(const QString &container, const QHash<QString, QString> &seed = {})
    {
        // The seed and the profile must be in place before start(), because the shell is expected
        // to come up with them already loaded.
        m_fixture = std::make_unique<test::ShellFixture>();
        m_fixture->seed(seed);
        m_fixture->saveProfile(test::demoPanelProfile(m_panel->baseUrl(), container));
        // The panel dates its guide and its archive by the real clock (the
        // last two weeks and the next day), so the shell must read them at
        // the same moment: a fixed date falls out of that guide two weeks on.
        m_fixture->clock->set(QDateTime::currentDateTime());
        // Time-outs shrink, but a first frame still has room to be decoded on a busy machine.
        m_fixture->clock->setTimeScale(0.2);
        KorvuNativeShell &shell = m_fixture->start();
        // QVERIFY cannot be used here: it expands to a plain return, which does not compile in a
        // function that returns a reference. Hence the exception, which stops the test before it
        // looks up records in an empty catalogue.
        if (shell.liveCount() == 0)
            throw std::runtime_error("the catalogue did not load");
        // The result is dropped on purpose: what the panel received during start-up must not mix
        // with the requests a test reads later through mediaRequests().
        m_panel->takeRequests();
        return shell;
    }

    static LiveChannel channel(const KorvuNativeShell &shell, qint64 id)
    {
        return test::recordById(shell.liveChannels(), id);
    }
    static VodMovie movie(const KorvuNativeShell &shell, qint64 id) { return test::recordById(shell.movies(), id); }

    // The list, the title and the start are taken by value so that they live in the coroutine
    // frame while openVodMedia() is suspended. The shell is a reference and must outlive the task.
    static QCoro::Task<bool> openVod(
        KorvuNativeShell &shell, QStringList candidates, QString title, std::optional<qint64> startAt)
    {
        co_return co_await shell.openVodMedia(std::move(candidates), std::move(title), startAt);
    }

    // Declared before the fixture, so it is destroyed after it: members go in reverse order, and a
    // shell still alive at the end keeps its panel until it is gone.
    std::unique_ptr<test::DemoPanelProcess> m_panel;
    std::unique_ptr<test::ShellFixture> m_fixture;
    QTemporaryDir m_media;

private Q_SLOTS:
    void initTestCase()
    {
        m_panel = std::make_unique<test::DemoPanelProcess>();
        // One second of sound alone: it opens, but never shows a picture.
        QCOMPARE(QProcess::execute("ffmpeg",
                     { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440", "-t", "1",
                         m_media.filePath("sound.wav") }),
            0);
    }

    // Qt Test runs this after each data row, also when a check has failed and returned early, so a
    // shell left in the middle of an open does not reach the next row.
    void cleanup() { m_fixture.reset(); }

    // The profile's container is tried first and the other one is the fallback. Channel 1 plays at
    // the first attempt, so one target is expected; channel 34 fails in both, so two are expected
    // in profile order. The *** stands where the panel masks the password in its record of a
    // request.
    void playsLiveWithContainerFallback_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<qint64>("channelId");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("status");

        QTest::newRow("ts profile") << "ts" << qint64(1) << QStringList { "/live/demo/***/1.ts" }
                                    << "In riproduzione: Rai 1 HD (TS)";
        QTest::newRow("m3u8 profile") << "m3u8" << qint64(1) << QStringList { "/live/demo/***/1.m3u8" }
                                      << "In riproduzione: Rai 1 HD (M3U8)";
        QTest::newRow("broken channel tries ts, then m3u8")
            << "ts" << qint64(34) << QStringList { "/live/demo/***/34.ts", "/live/demo/***/34.m3u8" }
            << "Riproduzione live non riuscita: Canale Guasto 404";
        QTest::newRow("broken channel tries m3u8, then ts")
            << "m3u8" << qint64(34) << QStringList { "/live/demo/***/34.m3u8", "/live/demo/***/34.ts" }
            << "Riproduzione live non riuscita: Canale Guasto 404";
    }

    void playsLiveWithContainerFallback()
    {
        QFETCH(QString, container);
        QFETCH(qint64, channelId);
        QFETCH(QStringList, targets);
        QFETCH(QString, status);
        KorvuNativeShell &shell = startShell(container);
        const LiveChannel live = channel(shell, channelId);

        await(shell.playLive(live));
        QCOMPARE(shell.statusMessage(), status);
        // Selection, full screen and title are checked before the split into played and failed
        // rows: a channel that fails to open still stays selected and named.
        QCOMPARE(shell.selectedChannel(), std::optional<LiveChannel>(live));
        QVERIFY(shell.fullscreenLive());
        QCOMPARE(shell.nowPlayingTitle(), live.name);
        // The expected status decides the remaining checks. "In riproduzione: Rai 1 HD (TS)" gives
        // true, so the channel must be playing and in the recent list; "Riproduzione live non
        // riuscita: ..." gives false, so it must be neither.
        const bool played = status.startsWith(QStringLiteral("In riproduzione"));
        QCOMPARE(shell.recentLiveIds().contains(channelId), played);
        QCOMPARE(shell.player()->playing(), played);
        if (played) {
            // The channel's guide follows the play: the list under the player marks what is on.
            QTRY_VERIFY_WITH_TIMEOUT(!shell.guideLoading() && shell.liveProgrammeMarkedIndex() >= 0, 20000);
        }

        // Each container is asked for once, in order; a playlist's segments follow it.
        QStringList asked;
        for (const boost::json::object &request : mediaRequests(*m_panel)) {
            const QString target = textOf(request, "target");
            // Adjacent requests for the same target count as one: 34.ts, 34.ts, 34.m3u8 becomes
            // 34.ts, 34.m3u8. How often the player reconnects to one address is thus left open.
            if (asked.isEmpty() || asked.last() != target)
                asked.append(target);
            QCOMPARE(textOf(request, "user_agent"), mobileAgent);
            QCOMPARE(textOf(request, "referer"), m_panel->baseUrl() + QStringLiteral("/"));
        }
        // Segments are removed after the loop, not skipped inside it, so their user agent and
        // referer are checked as well.
        asked.removeIf([](const QString &target) { return target.contains(u"/seg-"); });
        QCOMPARE(asked, targets);
    }

    // A request that a newer one overtakes while it opens changes nothing
    // once its open returns.
    void newerChannelOvertakesTheOpeningOne()
    {
        KorvuNativeShell &shell = startShell(QStringLiteral("ts"));
        const LiveChannel first = channel(shell, 1);
        const LiveChannel second = channel(shell, 2);
        // A QCoro task starts running when it is called, up to its first suspension. The first
        // play is therefore already under way when the second call is made, without any wait
        // between them.
        QCoro::Task<> overtaken = shell.playLive(first);
        QCoro::Task<> current = shell.playLive(second);
        // The overtaken task is run to its end too. Without that, the checks below could pass
        // simply because its late effects had not happened yet.
        await(std::move(overtaken));
        await(std::move(current));

        QCOMPARE(shell.statusMessage(), QStringLiteral("In riproduzione: Rai 2 HD (TS)"));
        // The opening line is the one message that may name the first channel. A success, a
        // failure or any other status naming it means the overtaken request still reported
        // something.
        for (const QString &status : std::as_const(m_fixture->statusLog))
            QVERIFY2(
                !status.contains(first.name) || status == QStringLiteral("Apertura: Rai 1 HD"), qPrintable(status));
        // An exact list, not a search for id 2: the overtaken channel must leave no trace among
        // the recent ones.
        QCOMPARE(shell.recentLiveIds(), QList<qint64> { 2 });
        QCOMPARE(shell.selectedChannel(), std::optional<LiveChannel>(second));
    }

    // Every open belongs to the newest play request: one that a newer request
    // or closing overtakes is cancelled silently, neither reported as failed
    // nor retried with the other container, and the newest request decides
    // what plays.
    void newestRequestWinsOverAnOpeningChannel_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("playing");
        // The movie row plays the movie under its own name.
        QTest::newRow("movie") << "movie"
                               << "" << true;
        QTest::newRow("channel") << "channel"
                                 << "Rai 2 HD" << true;
        QTest::newRow("close") << "close"
                               << "Scegli qualcosa da guardare." << false;
    }

    void newestRequestWinsOverAnOpeningChannel()
    {
        QFETCH(QString, then);
        QFETCH(QString, title);
        QFETCH(bool, playing);
        KorvuNativeShell &shell = startShell(QStringLiteral("ts"));
        // The film's name comes from the loaded catalogue, which does not exist yet when the data
        // function runs. That is why the movie row leaves its title empty and it is filled in
        // here.
        const VodMovie film = movie(shell, 100003);
        if (then == u"movie")
            title = film.name;
        QCoro::Task<> opening = shell.playLive(channel(shell, 1));
        // Waiting for the opening line makes sure the newer request meets an open that has really
        // begun, rather than one that has not yet reported anything.
        QTRY_VERIFY(m_fixture->statusLog.contains(QStringLiteral("Apertura: Rai 1 HD")));
        if (then == u"movie")
            await(shell.playMovie(film));
        else if (then == u"channel")
            await(shell.playLive(channel(shell, 2)));
        else
            await(shell.closePlayerTask());
        // The old task is awaited after the newer request has finished, so whatever it still does
        // on its way out is visible to the checks that follow.
        await(std::move(opening));

        QCOMPARE(shell.nowPlayingTitle(), title);
        QCOMPARE(shell.player()->hasMedia(), playing);
        QCOMPARE(shell.player()->playing(), playing);
        // The words "non riuscita" occur in the failure messages of both films and live channels,
        // so one filter covers the overtaken channel and whatever replaced it.
        QVERIFY2(m_fixture->statusLog.filter(QStringLiteral("non riuscita")).isEmpty(),
            qPrintable(m_fixture->statusLog.join(QStringLiteral(" | "))));
        // The profile asks for ts, so a request for 1.m3u8 could only be the fallback of the
        // overtaken open. A request for 1.ts is legitimate, as that open had started.
        for (const boost::json::object &request : mediaRequests(*m_panel))
            QVERIFY(textOf(request, "target") != QStringLiteral("/live/demo/***/1.m3u8"));
        if (then == u"close")
            QCOMPARE(shell.statusMessage(), QStringLiteral("Riproduzione chiusa"));
    }

    // A movie's progress is tracked while that movie plays: what replaces it,
    // closing it or leaving its screen ends the tracking with a last save, and
    // nothing that plays afterwards is written as the movie's progress.
    void movieProgressKeepsToItsMovie_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("live channel") << "live";
        QTest::newRow("replay") << "replay";
        QTest::newRow("close") << "close";
        QTest::newRow("section change") << "section";
    }

    void movieProgressKeepsToItsMovie()
    {
        QFETCH(QString, then);
        KorvuNativeShell &shell = startShell(QStringLiteral("ts"));
        const VodMovie film = movie(shell, 100003);
        // Playing from the start and then seeking gives a known position, 20 seconds into a film
        // of 60. The wait below lets the engine report it before anything replaces the film, so
        // the last save has a value to be compared with.
        await(shell.playMovie(film, true));
        await(shell.player()->seekTo(20000));
        QTRY_VERIFY(qAbs(shell.player()->positionMs() - 20000) < 1500);

        if (then == u"live") {
            await(shell.playLive(channel(shell, 1)));
        } else if (then == u"replay") {
            EpgProgramme past;
            past.title = QStringLiteral("Prova");
            // The programme lies one day back on the fixture's clock, which startShell() set to
            // the real time, and so falls inside the panel's archive. The start must be assigned
            // first, because the end is computed from it.
            past.start = m_fixture->clock->now().addDays(-1);
            past.end = past.start->addSecs(1800);
            await(shell.playProgramme(channel(shell, 8), past));
            // Had the replay failed to start, nothing would have replaced the film and the row
            // would prove nothing about tracking.
            QVERIFY2(shell.statusMessage().startsWith(QStringLiteral("Archivio in riproduzione")),
                qPrintable(shell.statusMessage()));
        } else if (then == u"close") {
            await(shell.closePlayerTask());
        } else {
            shell.changeSection(static_cast<int>(AppSection::live));
        }
        // What the periodic save would do next, then the shell's own end.
        shell.flushPlaybackProgress();
        // The shell must end before the store is reopened, so that its closing save is part of
        // what is read back.
        m_fixture->stop();

        const auto store = m_fixture->reopenStore();
        const ProgressMap progress = progress::readProgressMap(*store, QStringLiteral("korvu.tv.movie_progress.p1"));
        QVERIFY(progress.value(film.id));
        QVERIFY2(qAbs(progress.value(film.id)->durationMs - 60000) < 500,
            qPrintable(QString::number(progress.value(film.id)->durationMs)));
        // The margin is wider than that of the wait above because the film plays on while the next
        // request gets going.
        QVERIFY2(qAbs(progress.value(film.id)->positionMs - 20000) < 3000,
            qPrintable(QString::number(progress.value(film.id)->positionMs)));
    }

    // From the start of an open until its first picture or its failure the
    // player view is told to hide the previous picture, and the stop that
    // starts the open is not reported as a pause.
    void openingHidesThePreviousPicture_data()
    {
        // Rows with settles set finish by themselves, with a picture or with a failure. Channel 37
        // does neither, so its row has to end the open by closing the player.
        QTest::addColumn<qint64>("next");
        QTest::addColumn<bool>("settles");
        QTest::newRow("healthy channel") << qint64(2) << true;
        QTest::newRow("broken channel") << qint64(34) << true;
        QTest::newRow("hanging channel, then closed") << qint64(37) << false;
    }

    void openingHidesThePreviousPicture()
    {
        QFETCH(qint64, next);
        QFETCH(bool, settles);
        KorvuNativeShell &shell = startShell(QStringLiteral("ts"));
        await(shell.playLive(channel(shell, 1)));
        QTRY_VERIFY(!shell.mediaOpening());
        QVERIFY(shell.player()->playing());
        // Clearing the log and creating the spy once the first channel has settled limits the
        // later checks to the second open. Otherwise the first channel's messages and signals
        // would count too.
        m_fixture->statusLog.clear();
        QSignalSpy opening(&shell, &KorvuNativeShell::mediaOpeningChanged);

        const LiveChannel target = channel(shell, next);
        QCoro::Task<> play = shell.playLive(target);
        QTRY_VERIFY(m_fixture->statusLog.contains(QStringLiteral("Apertura: ") + target.name));
        QVERIFY(shell.mediaOpening());
        if (settles) {
            await(std::move(play));
            QTRY_VERIFY(!shell.mediaOpening());
        } else {
            // Long enough for the previous stream's stop to be reported.
            QTest::qWait(1000);
            QVERIFY(shell.mediaOpening());
            await(shell.closePlayerTask());
            // Checked without a retry: when the close task returns, the opening state must already
            // be over, even though the play task has not been awaited yet.
            QVERIFY(!shell.mediaOpening());
            await(std::move(play));
        }
        // One change switches the state on and one switches it off. More are accepted, so the test
        // does not fix how often it may toggle in between.
        QVERIFY(opening.size() >= 2);
        QVERIFY2(!m_fixture->statusLog.contains(QStringLiteral("In pausa")),
            qPrintable(m_fixture->statusLog.join(QStringLiteral(" | "))));
    }

    void validatesTheFirstFrame_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        QTest::newRow("movie") << "/movie/demo/demo-pass/100001.mp4" << true;
        QTest::newRow("live hls") << "/live/demo/demo-pass/5.m3u8" << true;
        QTest::newRow("sound alone") << "sound" << false;
        QTest::newRow("html page") << "/movie/demo/demo-pass/100059.mp4" << false;
    }

    void validatesTheFirstFrame()
    {
        QFETCH(QString, path);
        QFETCH(bool, shown);
        KorvuNativeShell &shell = startShell(QStringLiteral("m3u8"));
        // openMedia() takes a finished address, so the rows give complete panel paths, password
        // included, while "sound" stands for the local file made in initTestCase().
        const QString url = path == u"sound" ? m_media.filePath("sound.wav") : m_panel->baseUrl() + path;
        const MediaOpenOptions options { std::nullopt, true, std::chrono::seconds(5) };
        QCOMPARE(await(shell.openMedia(url, QStringLiteral("Prova"), options)), shown);
        // Title and opening line are expected in all rows, shown or not, because both belong to
        // the start of the open and not to its result.
        QCOMPARE(shell.nowPlayingTitle(), QStringLiteral("Prova"));
        QVERIFY(m_fixture->statusLog.contains(QStringLiteral("Apertura: Prova")));
        QCOMPARE(shell.player()->playing(), shown);
        // A picture that never came leaves the player empty for the next candidate.
        if (path == u"sound")
            QVERIFY(!shell.player()->hasMedia());
    }

    void vodFallsBackWithTheSameStart()
    {
        KorvuNativeShell &shell = startShell(QStringLiteral("m3u8"));
        const QString movieUrl = m_panel->baseUrl() + QStringLiteral("/movie/demo/demo-pass/100002.mp4");
        // The optional lets the capture end at reset(), before the checks, so that it does not
        // swallow their output. The lines are copied out first, since they are gone with the
        // object.
        std::optional<test::ConsoleCapture> console(std::in_place);
        // The sound file opens but shows no picture, so the film has to take over, and it must
        // still start at 20000. The film's address is given twice to show that duplicates are
        // dropped.
        const bool opened = await(
            openVod(shell, { m_media.filePath("sound.wav"), movieUrl, movieUrl }, QStringLiteral("Film"), 20000));
        const QStringList consoleLines = console->lines();
        console.reset();
        QVERIFY(opened);
        QTRY_VERIFY(qAbs(shell.player()->positionMs() - 20000) < 3000);
        const QStringList traces = consoleLines.filter(QStringLiteral("[korvu-tv] open vod"));
        // Three candidates went in and two were traced, numbered 1/2 and 2/2: the total is counted
        // after the duplicate is removed, and the repeated address is not tried again.
        QCOMPARE(traces.size(), 2);
        QCOMPARE(traces.at(0),
            QStringLiteral("[korvu-tv] open vod title=\"Film\" candidate=1/2 url=\"%1\"")
                .arg(m_media.filePath("sound.wav")));
        // The panel address is written with *** in place of the password, while the local path in
        // the first trace has nothing to mask and appears as it is.
        QCOMPARE(traces.at(1),
            QStringLiteral("[korvu-tv] open vod title=\"Film\" candidate=2/2 url=\"%1/movie/demo/***/100002.mp4\"")
                .arg(m_panel->baseUrl()));
    }

    // The rows sit on the edges of the rule. A position of 14999 starts over and 15000 resumes, so
    // 15 seconds is the least that counts. 55200 of 60000 is 92 percent and is treated as watched
    // to the end. With a duration of 0 no such share can be worked out, so the saved position is
    // used.
    void moviesResumeFromTheSavedPosition_data()
    {
        QTest::addColumn<qint64>("savedPosition");
        QTest::addColumn<qint64>("savedDuration");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<qint64>("start");
        QTest::newRow("resumes") << qint64(30000) << qint64(60000) << false << qint64(30000);
        QTest::newRow("from start when asked") << qint64(30000) << qint64(60000) << true << qint64(0);
        QTest::newRow("too early to resume") << qint64(14999) << qint64(60000) << false << qint64(0);
        QTest::newRow("no duration still resumes") << qint64(15000) << qint64(0) << false << qint64(15000);
        QTest::newRow("completed starts over") << qint64(55200) << qint64(60000) << false << qint64(0);
    }

    void moviesResumeFromTheSavedPosition()
    {
        QFETCH(qint64, savedPosition);
        QFETCH(qint64, savedDuration);
        QFETCH(bool, fromStart);
        QFETCH(qint64, start);
        // The film's id is the key, p the position and d the duration, in milliseconds. The first
        // row gives {"100003":{"p":30000,"d":60000,"t":1}}.
        const QString saved
            = QStringLiteral(R"({"100003":{"p":%1,"d":%2,"t":1}})").arg(savedPosition).arg(savedDuration);
        KorvuNativeShell &shell = startShell(QStringLiteral("m3u8"), { { "korvu.tv.movie_progress.p1", saved } });
        const VodMovie film = movie(shell, 100003);

        await(shell.playMovie(film, fromStart));
        QVERIFY(shell.player()->playing());
        // The position is the engine's running report, which follows the seek.
        QTRY_VERIFY(qAbs(shell.player()->positionMs() - start) < 3000);
        QCOMPARE(shell.recentMovieIds().value(0), film.id);
        QCOMPARE(shell.lastVodPlay()->movieId, std::optional<qint64>(film.id));
        QVERIFY(!shell.fullscreenLive());
        const QList<boost::json::object> requests = mediaRequests(*m_panel);
        QVERIFY(!requests.isEmpty());
        // The first request alone is compared, because a player may ask for the same file again
        // when it seeks. The extension comes from the catalogue entry and not from the profile's
        // m3u8, which concerns live channels.
        QCOMPARE(
            textOf(requests.first(), "target"), QStringLiteral("/movie/demo/***/100003.") + film.containerExtension);
        QCOMPARE(textOf(requests.first(), "user_agent"), desktopAgent);
        QCOMPARE(textOf(requests.first(), "referer"), m_panel->baseUrl() + QStringLiteral("/"));

        // Ending the shell keeps the position reached.
        m_fixture->stop();
        const auto store = m_fixture->reopenStore();
        const ProgressMap progress = progress::readProgressMap(*store, QStringLiteral("korvu.tv.movie_progress.p1"));
        QVERIFY(progress.value(film.id));
        // The saved duration is the one measured while playing. In the row seeded with 0 it must
        // therefore have been replaced by about 60000.
        QVERIFY(qAbs(progress.value(film.id)->durationMs - 60000) < 500);
        // For a film played from the start on request, the old 30000 must be gone: it would lie
        // 30000 away from the expected 0, well beyond the 5000 allowed for playing time.
        QVERIFY(qAbs(progress.value(film.id)->positionMs - start) < 5000);
    }

    // Both rows seed progress for their episode, so saved progress alone is not enough: 999 has an
    // entry but is no episode of the show, and nothing may play.
    void continuesASeriesEpisode_data()
    {
        QTest::addColumn<qint64>("episodeId");
        QTest::addColumn<bool>("plays");
        QTest::newRow("saved episode resumes there") << qint64(1000021) << true;
        QTest::newRow("unknown episode plays nothing") << qint64(999) << false;
    }

    void continuesASeriesEpisode()
    {
        QFETCH(qint64, episodeId);
        QFETCH(bool, plays);
        const QString saved = QStringLiteral(R"({"%1":{"p":30000,"d":60000,"t":1}})").arg(episodeId);
        KorvuNativeShell &shell = startShell(QStringLiteral("m3u8"), { { "korvu.tv.episode_progress.p1", saved } });
        const SeriesShow show = test::recordById(shell.series(), 400001);

        await(shell.continueSeries(show, episodeId));
        // These checks hold for both rows: the series is opened and its episodes are loaded even
        // if the wanted episode is not among them.
        QCOMPARE(shell.section(), AppSection::series);
        QCOMPARE(shell.selectedSeries(), std::optional<SeriesShow>(show));
        QVERIFY(!shell.episodes().isEmpty());
        QCOMPARE(shell.player()->hasMedia(), plays);
        QStringList targets;
        for (const boost::json::object &request : mediaRequests(*m_panel))
            targets.append(textOf(request, "target"));
        if (!plays) {
            QCOMPARE(targets, QStringList());
            QVERIFY(!shell.lastVodPlay());
            // The rest dereferences lastVodPlay() and looks the episode up by id, and neither
            // exists for the unknown episode.
            return;
        }
        QCOMPARE(targets.value(0), QStringLiteral("/series/demo/***/1000021.mp4"));
        // The position is the engine's running report, which follows the seek.
        QTRY_VERIFY(qAbs(shell.player()->positionMs() - 30000) < 3000);
        QCOMPARE(shell.nowPlayingTitle(),
            show.name + QStringLiteral(" - ") + test::recordById(shell.episodes(), episodeId).title);
        QCOMPARE(shell.lastVodPlay()->episodeId, std::optional<qint64>(episodeId));
        QCOMPARE(shell.lastVodPlay()->seriesId, std::optional<qint64>(show.id));
    }

    void brokenMovieEndsTrackingWithoutLeakingThePassword()
    {
        KorvuNativeShell &shell = startShell(QStringLiteral("m3u8"));
        // Capturing starts after startShell(), so the lines come from the two failing plays and
        // not from loading the catalogue.
        std::optional<test::ConsoleCapture> console(std::in_place);
        await(shell.playMovie(movie(shell, 100057)));
        await(shell.playLive(channel(shell, 35)));
        const QStringList consoleLines = console->lines();
        console.reset();

        // The whole list is compared, so each title must report its failure exactly once and in
        // the order played, however many addresses were tried for it.
        QCOMPARE(m_fixture->statusLog.filter(QStringLiteral("non riuscita")),
            QStringList({ "Riproduzione film non riuscita: Film Guasto 404",
                "Riproduzione live non riuscita: Canale Guasto Rifiutato" }));
        QVERIFY(m_fixture->statusLog.contains(QStringLiteral("Apertura: Film Guasto 404")));
        QVERIFY(m_fixture->statusLog.filter(QStringLiteral("Player error: ")).size() >= 2);
        QCOMPARE(consoleLines.filter(QStringLiteral("[korvu-tv] open vod")).size(), 2);
        // The engine's own lines must be present, or the search for the password below would say
        // nothing about them.
        QVERIFY(consoleLines.filter(QStringLiteral("[mpv/")).size() >= 2);
        for (const QString &line : std::as_const(consoleLines))
            QVERIFY2(!line.contains(QStringLiteral("demo-pass")), qPrintable(line));
    }

    void sessionControlsReport()
    {
        KorvuNativeShell &shell = startShell(QStringLiteral("ts"));
        await(shell.playMovie(movie(shell, 100004)));
        // The open's own "Apertura: " line gives way once the title plays.
        QCOMPARE(shell.statusMessage(), QStringLiteral("In riproduzione"));
        MpvPlayer &player = *shell.player();

        player.pause();
        // Pausing and resuming are reported by the engine some time after the call, so the status
        // is polled. The tasks awaited further down have set theirs when they return and are
        // compared directly.
        QTRY_COMPARE(shell.statusMessage(), QStringLiteral("In pausa"));
        player.play();
        QTRY_COMPARE(shell.statusMessage(), QStringLiteral("In riproduzione"));

        await(shell.setRateTask(2));
        QCOMPARE(shell.statusMessage(), QStringLiteral("Velocita: 2.00x"));
        // The rate is checked in both places: the value the shell shows and the one the engine
        // really uses.
        QCOMPARE(shell.playbackRate(), 2.0);
        QCOMPARE(player.rate(), 2.0);

        // The track list may arrive after the film has started. Waiting for two entries also
        // protects at(1) below, which must not be called on a shorter list.
        QTRY_COMPARE(player.audioTracks().size(), 2);
        const QVariantMap english = player.audioTracks().at(1).toMap();
        shell.selectAudioTrack(english.value("id").toString());
        QCOMPARE(shell.statusMessage(), QStringLiteral("Audio: ") + KorvuNativeShell::trackLabel(english));
        shell.selectSubtitleTrack(QStringLiteral("no"));
        // "no" is mpv's value for switching a track type off. It is not in the track list, so the
        // label is built from the id alone, like "#auto" in labelsTracks_data().
        QCOMPARE(shell.statusMessage(), QStringLiteral("Sottotitoli: #no"));

        shell.showPictureInPictureUnavailable();
        QCOMPARE(shell.statusMessage(), QStringLiteral("Picture-in-Picture nativo non disponibile in questa build."));

        await(shell.closePlayerTask());
        QCOMPARE(shell.statusMessage(), QStringLiteral("Riproduzione chiusa"));
        QCOMPARE(shell.nowPlayingTitle(), QStringLiteral("Scegli qualcosa da guardare."));
        // The player object belongs to the shell and outlives the closing of its media, so the
        // reference taken above is still valid here.
        QVERIFY(!player.hasMedia());
        QVERIFY(!shell.fullscreenLive());
    }

    // Title, language and id are joined by " - " in that order, with # before the id. Missing and
    // empty parts leave no separator behind: an empty title with "ita" gives just "ita". If
    // nothing is left, the label is "Auto".
    void labelsTracks_data()
    {
        QTest::addColumn<QVariantMap>("track");
        QTest::addColumn<QString>("label");
        QTest::newRow("all parts") << QVariantMap { { "title", "Stereo" }, { "language", "eng" }, { "id", "2" } }
                                   << "Stereo - eng - #2";
        QTest::newRow("language only") << QVariantMap { { "title", "" }, { "language", "ita" } } << "ita";
        QTest::newRow("automatic") << QVariantMap { { "id", "auto" } } << "#auto";
        QTest::newRow("nothing") << QVariantMap {} << "Auto";
    }

    void labelsTracks()
    {
        QFETCH(QVariantMap, track);
        QFETCH(QString, label);
        // trackLabel() is static, so no shell is started here and cleanup() merely resets an empty
        // pointer.
        QCOMPARE(KorvuNativeShell::trackLabel(track), label);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output must be included after
// it; without that line its meta-object code would be missing at link time.
QTEST_MAIN(ShellPlaybackTest)
#include "test_shell_playback.moc"
