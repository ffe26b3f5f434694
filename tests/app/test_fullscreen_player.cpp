// The fullscreen player of the shell: entering and leaving it with the
// window, the overlay that hides itself, every key on the desktop and on the
// television, the movie toolbar, relative seeks, track cycling and zapping
// live channels, against the demo panel with a player that shows no picture.
#include "support/console_capture.h"
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

using namespace korvu;
using korvu::test::await;

namespace {

// The overlay's three seconds become 150 ms.
constexpr double quickTimeScale = 0.05;
// The rows of walksTheTelevisionToolbar_data() append this to an item's name and compare the
// result with the whole status line, so dash, spaces and accents must match the shell's text
// exactly.
const QString toolbarHint = QStringLiteral(" — Sin/Des seleziona, OK attiva, Su esci");

} // namespace

// Each test gets its shell from one of three helpers: bare, with a loaded catalogue, or with a
// movie already playing in fullscreen. The helper leaves the fixture in m_fixture, where the test
// reads the status log, the clock and the window's recorded requests. Keys go straight to
// handleFullscreenPlayerKey(), whose result says whether the key was used.
class FullscreenPlayerTest : public QObject
{
    Q_OBJECT

private:
    // A shell without a profile: nothing plays, but the mode, the overlay and
    // the toolbar work.
    KorvuNativeShell &startBareShell(bool tv)
    {
        // The fixture owns the shell, so the reference returned here is good only until cleanup()
        // or the next start replaces m_fixture.
        m_fixture = std::make_unique<test::ShellFixture>();
        m_fixture->clock->setTimeScale(quickTimeScale);
        return m_fixture->start(tv);
    }

    // A shell on the panel with its catalogue loaded.
    KorvuNativeShell &startShell(bool tv)
    {
        m_fixture = std::make_unique<test::ShellFixture>();
        // The profile has to be stored before start(), which is what loads the catalogue from it;
        // nothing is entered in a form here.
        m_fixture->saveProfile(test::demoPanelProfile(m_panel->baseUrl(), QStringLiteral("ts")));
        // Time-outs shrink, but a first frame still has room to be decoded on a busy machine.
        m_fixture->clock->setTimeScale(0.2);
        KorvuNativeShell &shell = m_fixture->start(tv);
        // The helpers throw because QVERIFY returns without a value, which a function returning a
        // reference cannot do.
        if (shell.liveCount() == 0)
            throw std::runtime_error("the catalogue did not load");
        return shell;
    }

    // A movie with two audio tracks and a subtitle, playing in fullscreen.
    KorvuNativeShell &startMovieInFullscreen(bool tv)
    {
        KorvuNativeShell &shell = startShell(tv);
        // Other tests lean on this particular movie: cyclesTracks() expects exactly two audio
        // tracks and one subtitle, and the plain forward seek needs it to run past 40 seconds.
        await(shell.playMovie(test::recordById(shell.movies(), 100003)));
        if (!shell.player()->playing())
            throw std::runtime_error("the movie did not play");
        shell.togglePlayerFocusMode();
        return shell;
    }

    // Waits until the paused player stands at `positionMs`.
    static void standAt(MpvPlayer &player, qint64 positionMs)
    {
        // Pausing comes first, since a running movie would drift away from the position while it
        // is polled, and the relative seeks that follow start from here.
        player.pause();
        await(player.seekTo(positionMs));
        QTRY_VERIFY(qAbs(player.positionMs() - positionMs) < 500);
    }

    // One panel serves the whole run, while the fixture is made anew for each row. Members are
    // destroyed in reverse order, so a fixture still alive goes before the panel it talks to.
    std::unique_ptr<test::DemoPanelProcess> m_panel;
    std::unique_ptr<test::ShellFixture> m_fixture;

private Q_SLOTS:
    void initTestCase() { m_panel = std::make_unique<test::DemoPanelProcess>(); }

    // Qt Test calls this after every data row as well, even a failed one, so no window state,
    // timer or status line reaches the next row.
    void cleanup() { m_fixture.reset(); }

    void entersAndLeavesWithTheWindow_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("granted") << false << QStringList();
        QTest::newRow("refused") << true
                                 << QStringList {
                                        "Fullscreen non disponibile: il sistema delle finestre non l'ha concesso"
                                    };
    }

    void entersAndLeavesWithTheWindow()
    {
        QFETCH(bool, refused);
        QFETCH(QStringList, statuses);
        KorvuNativeShell &shell = startBareShell(false);
        // Set before the toggle, so that the very first request for fullscreen already meets the
        // refusal.
        m_fixture->window->refuse = refused;

        shell.togglePlayerFocusMode();
        // The frame shows even when the window stays as it was.
        QVERIFY(shell.playerFocusMode());
        QVERIFY(shell.fullscreenChromeVisible());
        // -1 means that no toolbar item is selected: entering fullscreen does not open the
        // toolbar.
        QCOMPARE(shell.vodToolbarIndex(), -1);
        // Only lines containing "Fullscreen" are compared, so other messages do not matter. A
        // granted request must leave none, a refused one exactly the line of its row.
        QCOMPARE(m_fixture->statusLog.filter(QStringLiteral("Fullscreen")), statuses);
        QVERIFY(shell.handleFullscreenPlayerKey(Qt::Key_Escape));
        QVERIFY(!shell.playerFocusMode());
        // Both rows expect the same two requests: even after a refusal, leaving asks the window to
        // go back.
        QCOMPARE(m_fixture->window->requests, QList<bool>({ true, false }));
        // Leaving twice asks the window nothing more.
        shell.setPlayerFocusMode(false);
        QCOMPARE(m_fixture->window->requests.size(), 2);
    }

    void overlayHidesAfterQuietSeconds()
    {
        KorvuNativeShell &shell = startBareShell(false);
        // Outside fullscreen the player view's reports change nothing.
        shell.setFullscreenChromeVisible(false);
        QVERIFY(shell.fullscreenChromeVisible());

        shell.togglePlayerFocusMode();
        QVERIFY(shell.fullscreenChromeVisible());
        // Three seconds at a scale of 0.05 are 150 ms, so the limit of 3000 ms leaves a slow
        // machine plenty of room.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.fullscreenChromeVisible(), 3000);
        // Pointer activity on the desktop brings it back, for a while.
        shell.setFullscreenChromeVisible(true);
        QVERIFY(shell.fullscreenChromeVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.fullscreenChromeVisible(), 3000);
        // Desktop OK on a movie only reveals it.
        QVERIFY(shell.handleFullscreenPlayerKey(Qt::Key_Return));
        // The overlay was just seen hidden, so only the key can have brought it back. Nothing is
        // playing live in a bare shell, which is why Return is handled as for a movie.
        QVERIFY(shell.fullscreenChromeVisible());
        // Leaving cancels the hide: the next entry starts shown.
        shell.togglePlayerFocusMode();
        // 400 ms is well beyond the scaled 150 ms, so a hide left pending from the first visit
        // would have fired by the time fullscreen is entered again.
        QTest::qWait(400);
        shell.togglePlayerFocusMode();
        QVERIFY(shell.fullscreenChromeVisible());
    }

    void walksTheTelevisionToolbar_data()
    {
        QTest::addColumn<QList<int>>("keys");
        // The item selected after the last key, counted from 0 for play/pause to 5 for exit, or -1
        // once the toolbar is closed.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("fullscreen");

        const int down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up;
        QTest::newRow("down opens at play/pause")
            << QList<int> { down } << 0 << "Toolbar: Play/Pausa" + toolbarHint << true;
        QTest::newRow("left stops at the first")
            << QList<int> { down, left } << 0 << "Toolbar: Play/Pausa" + toolbarHint << true;
        // Down selects item 0 and five steps right lead to 5. The next row presses right once more
        // and must still be at 5, since the selection does not wrap.
        QTest::newRow("right five times reaches exit")
            << QList<int> { down, right, right, right, right, right } << 5 << "Toolbar: Esci" + toolbarHint << true;
        QTest::newRow("right stops at exit") << QList<int> { down, right, right, right, right, right, right } << 5
                                             << "Toolbar: Esci" + toolbarHint << true;
        QTest::newRow("third item") << QList<int> { down, right, right } << 2 << "Toolbar: +10 secondi" + toolbarHint
                                    << true;
        QTest::newRow("up closes it") << QList<int> { down, right, up } << -1
                                      << "Video: Su/Giu audio/sottotitoli, Giù toolbar, OK play/pausa" << true;
        // Leaving through the exit item writes no message of its own, so the status still names
        // the item that was selected last.
        QTest::newRow("ok on exit leaves fullscreen")
            << QList<int> { down, right, right, right, right, right, Qt::Key_Select } << -1
            << "Toolbar: Esci" + toolbarHint << false;
        // M counts as used but moves nothing: the selection stays at 1, where the single step
        // right had put it.
        QTest::newRow("other keys do nothing")
            << QList<int> { down, right, Qt::Key_M } << 1 << "Toolbar: -10 secondi" + toolbarHint << true;
    }

    void walksTheTelevisionToolbar()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, index);
        QFETCH(QString, status);
        QFETCH(bool, fullscreen);
        KorvuNativeShell &shell = startBareShell(true);
        shell.togglePlayerFocusMode();
        for (int key : std::as_const(keys))
            QVERIFY(shell.handleFullscreenPlayerKey(key));
        QCOMPARE(shell.vodToolbarIndex(), index);
        QCOMPARE(shell.statusMessage(), status);
        QCOMPARE(shell.playerFocusMode(), fullscreen);
        if (!fullscreen)
            return;
        // While an item is selected the overlay stays; once closed, it goes.
        QTest::qWait(400);
        // After 400 ms the 150 ms hide is long due, so an overlay still visible is being held by
        // the selected item.
        QCOMPARE(shell.fullscreenChromeVisible(), index >= 0);
        if (index >= 0)
            return;
        // Any key on the television brings it back.
        QVERIFY(shell.handleFullscreenPlayerKey(Qt::Key_M));
        QVERIFY(shell.fullscreenChromeVisible());
    }

    void okPausesOnlyOnTheTelevision_data()
    {
        QTest::addColumn<bool>("tv");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("status");
        // An empty status means that the key must write no status line at all; the movie simply
        // plays on.
        QTest::newRow("desktop enter") << false << int(Qt::Key_Return) << true << "";
        QTest::newRow("desktop space") << false << int(Qt::Key_Space) << true << "";
        QTest::newRow("television select") << true << int(Qt::Key_Select) << false << "Pausa";
        QTest::newRow("television keypad enter") << true << int(Qt::Key_Enter) << false << "Pausa";
    }

    void okPausesOnlyOnTheTelevision()
    {
        QFETCH(bool, tv);
        QFETCH(int, key);
        QFETCH(bool, playing);
        QFETCH(QString, status);
        KorvuNativeShell &shell = startMovieInFullscreen(tv);
        // Starting the movie has already written messages. Clearing them makes entry 0 the first
        // one caused by the key.
        m_fixture->statusLog.clear();
        QVERIFY(shell.handleFullscreenPlayerKey(key));
        // The pause takes effect with the engine's notice; the status line
        // says at once whether the key asked for one.
        QTRY_COMPARE(shell.player()->playing(), playing);
        // value(0) gives an empty string when the log is empty, which is just what the desktop
        // rows expect; at(0) would assert there.
        QCOMPARE(m_fixture->statusLog.value(0), status);
        if (!tv)
            return;
        // The same key is a toggle: the second press has to resume what the first one paused.
        QVERIFY(shell.handleFullscreenPlayerKey(key));
        QTRY_VERIFY(shell.player()->playing());
        QVERIFY(m_fixture->statusLog.contains(QStringLiteral("Riproduzione")));
    }

    void seeksWithinTheMovie_data()
    {
        QTest::addColumn<bool>("tv");
        // Distance from the end in milliseconds. When above 0 it replaces "start", because the
        // movie's length is not known until the player reports it.
        QTest::addColumn<qint64>("fromEnd");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<qint64>("target");
        // A target of -1 stands for the movie's end.
        QTest::newRow("back from 00:04 stops at the start")
            << false << qint64(0) << qint64(4000) << QList<int> { Qt::Key_Left } << qint64(0);
        QTest::newRow("forward 3 s before the end stops at the end")
            << false << qint64(3000) << qint64(0) << QList<int> { Qt::Key_Right } << qint64(-1);
        QTest::newRow("forward") << false << qint64(0) << qint64(30000) << QList<int> { Qt::Key_Right }
                                 << qint64(40000);
        // Down opens the toolbar at item 0, right moves to item 1, "-10 secondi", and select runs
        // it: 30000 - 10000 = 20000.
        QTest::newRow("television toolbar -10s")
            << true << qint64(0) << qint64(30000) << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Select }
            << qint64(20000);
        // Two steps right reach item 2, "+10 secondi". From 3 seconds before the end, 10 more
        // would overshoot, so the seek must stop at the duration.
        QTest::newRow("television toolbar +10s near the end")
            << true << qint64(3000) << qint64(0)
            << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Select } << qint64(-1);
    }

    void seeksWithinTheMovie()
    {
        QFETCH(bool, tv);
        QFETCH(qint64, fromEnd);
        QFETCH(qint64, start);
        QFETCH(QList<int>, keys);
        QFETCH(qint64, target);
        KorvuNativeShell &shell = startMovieInFullscreen(tv);
        MpvPlayer &player = *shell.player();
        // The rows that count from the end need the real length, which may arrive after playback
        // has begun.
        QTRY_VERIFY(player.durationMs() > 0);
        const qint64 duration = player.durationMs();
        standAt(player, fromEnd > 0 ? duration - fromEnd : start);
        const qint64 expected = target < 0 ? duration : target;
        for (int key : std::as_const(keys))
            QVERIFY(shell.handleFullscreenPlayerKey(key));
        // The expected text comes from the shell's own formatter, so a target of 40000 must be
        // reported as 00:40. The formatter itself is checked in formatsPlayerDurations().
        const QString status
            = QStringLiteral("Posizione: ") + FullscreenPlayerController::formatPlayerDuration(expected);
        QTRY_VERIFY2(m_fixture->statusLog.contains(status), qPrintable(m_fixture->statusLog.join(u'|')));
        // Rows that aim at the end are judged by the reported position alone; the others must also
        // bring the player within half a second of the target.
        if (target >= 0)
            QTRY_VERIFY(qAbs(player.positionMs() - expected) < 500);
    }

    void cyclesTracks_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("from");
        // An index into the player's tracks, or the "auto"/"no" entry.
        QTest::addColumn<QString>("to");
        // Together the rows fix two different cycles. Subtitles go off, automatic, each track,
        // then off again; audio goes automatic, off, each track, then automatic again.
        QTest::newRow("subtitles off go automatic") << false << "no"
                                                    << "auto";
        QTest::newRow("automatic subtitles go to the first") << false << "auto"
                                                             << "0";
        // With a single subtitle, "last" is the same track as "0", so one more press already
        // wraps.
        QTest::newRow("last subtitle wraps to off") << false << "last"
                                                    << "no";
        QTest::newRow("automatic audio goes off") << true << "auto"
                                                  << "no";
        QTest::newRow("audio off goes to the first") << true << "no"
                                                     << "0";
        QTest::newRow("first audio goes to the second") << true << "0"
                                                        << "1";
        QTest::newRow("last audio wraps to automatic") << true << "last"
                                                       << "auto";
    }

    void cyclesTracks()
    {
        QFETCH(bool, audio);
        QFETCH(QString, from);
        QFETCH(QString, to);
        KorvuNativeShell &shell = startMovieInFullscreen(false);
        MpvPlayer &player = *shell.player();
        // Both lists must be complete before they are copied below, or "last" would be resolved
        // against a shorter list.
        QTRY_COMPARE(player.audioTracks().size(), 2);
        QTRY_COMPARE(player.subtitleTracks().size(), 1);
        const QVariantList tracks = audio ? player.audioTracks() : player.subtitleTracks();
        // Turns a row's entry into the map that trackLabel() takes. "auto" and "no" are not in the
        // player's lists, so they get a map holding only the id.
        const auto track = [&tracks](const QString &entry) {
            if (entry == u"auto" || entry == u"no")
                return QVariantMap { { "id", entry } };
            return tracks.at(entry == u"last" ? tracks.size() - 1 : entry.toInt()).toMap();
        };
        const QString fromId = track(from).value("id").toString();
        audio ? shell.selectAudioTrack(fromId) : shell.selectSubtitleTrack(fromId);

        // During a movie, up steps through the audio tracks and down through the subtitles, one
        // step a press.
        QVERIFY(shell.handleFullscreenPlayerKey(audio ? Qt::Key_Up : Qt::Key_Down));
        const QVariantMap expected = track(to);
        QCOMPARE(audio ? player.audioTrackId() : player.subtitleTrackId(), expected.value("id").toString());
        QCOMPARE(shell.statusMessage(),
            (audio ? QStringLiteral("Audio: ") : QStringLiteral("Sottotitoli: "))
                + KorvuNativeShell::trackLabel(expected));
    }

    void zapsLiveChannels_data()
    {
        QTest::addColumn<bool>("tv");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("to");
        // The expected index in the list on screen, which is a position and not a channel id:
        // channel 11 stands at index 10 in category 1.
        QTest::addColumn<int>("selection");
        QTest::newRow("down on the last plays the first")
            << true << "1" << qint64(11) << int(Qt::Key_Down) << qint64(1) << 0;
        QTest::newRow("up on the first plays the last")
            << true << "1" << qint64(1) << int(Qt::Key_Up) << qint64(11) << 10;
        // Channel 13 is not in category 1, so the step runs through all playable channels and
        // reaches 14. That one is not in the list shown either, and the selection is expected at
        // 0.
        QTest::newRow("outside the category: all playable channels")
            << true << "1" << qint64(13) << int(Qt::Key_Down) << qint64(14) << 0;
        QTest::newRow("desktop down") << false << "2" << qint64(13) << int(Qt::Key_Down) << qint64(14) << 1;
    }

    void zapsLiveChannels()
    {
        QFETCH(bool, tv);
        QFETCH(QString, category);
        QFETCH(qint64, from);
        QFETCH(int, key);
        QFETCH(qint64, to);
        QFETCH(int, selection);
        KorvuNativeShell &shell = startShell(tv);
        shell.setLiveCategory(category);
        const LiveChannel start = test::recordById(shell.liveChannels(), from);
        const LiveChannel next = test::recordById(shell.liveChannels(), to);
        // The channel has to be playing before fullscreen is entered; up and down then change
        // channel instead of cycling tracks.
        await(shell.playLive(start));
        shell.togglePlayerFocusMode();

        // Capturing begins just before the key, so the console lines checked below cannot stem
        // from starting the first channel.
        const test::ConsoleCapture console;
        QVERIFY(shell.handleFullscreenPlayerKey(key));
        // Channel, selection and title are compared without waiting, so they must change within
        // the key call. Only the playback message further down is given time, as the stream has to
        // open first.
        QCOMPARE(shell.selectedChannel(), std::optional<LiveChannel>(next));
        QCOMPARE(shell.selectionIndex(), selection);
        QCOMPARE(shell.nowPlayingTitle(), next.name);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_fixture->statusLog.contains(QStringLiteral("In riproduzione: %1 (TS)").arg(next.name)), 20000);
        QVERIFY(console.lines().contains(
            QStringLiteral("[korvu-tv] fullscreen channel switch %1 -> %2").arg(start.name, next.name)));
        QVERIFY(shell.playerFocusMode());
    }

    void leftAndRightOnDesktopLiveAreNotUsed()
    {
        KorvuNativeShell &shell = startBareShell(false);
        shell.togglePlayerFocusMode();
        // Marks the session as live although nothing plays, which is enough to switch the keys to
        // their live meaning.
        shell.setFullscreenLive(true);
        QVERIFY(!shell.handleFullscreenPlayerKey(Qt::Key_Left));
        QVERIFY(!shell.handleFullscreenPlayerKey(Qt::Key_Return));
        // Without a channel there is nothing to switch to.
        QVERIFY(shell.handleFullscreenPlayerKey(Qt::Key_Down));
        // Down counts as used even with no channels, but it must not make up a selection.
        QVERIFY(!shell.selectedChannel());
    }

    void formatsPlayerDurations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // Fractions of a second are cut off, not rounded: 999 ms is still 00:00, and 3599999 ms
        // further down stays at 59:59 instead of becoming an hour.
        QTest::newRow("below a second") << qint64(999) << "00:00";
        QTest::newRow("minutes") << qint64(75000) << "01:15";
        QTest::newRow("just below an hour") << qint64(3599999) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        // 10925 seconds are 3 hours (10800) and 125 seconds, hence 2:05 after the hour. Hours
        // carry no leading zero, while minutes and seconds always have two digits.
        QTest::newRow("hours") << qint64(10925000) << "3:02:05";
    }

    void formatsPlayerDurations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(FullscreenPlayerController::formatPlayerDuration(ms), text);
    }
};

QTEST_MAIN(FullscreenPlayerTest)
#include "test_fullscreen_player.moc"
