// The shell keeps each profile's lists, history and progress across a
// restart and swaps them when the active profile changes.
#include "app/korvu_native_shell.h"
#include "app/user_lists.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace korvu;

namespace {
// Fills a shell's lists, history and playback progress, stops it, starts a second one on the same
// store file and checks that everything returns, then switches between two profiles to see that
// each has its own. start and stop bracket the life of a shell, and addProfile leaves the profile
// it saves active. Playback is imitated by a position source whose values the test sets by hand
// before tracking begins or ends.
class StandInPosition : public PlaybackPositionSource
{
public:
    qint64 position = 0;
    qint64 duration = 0;
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return duration; }
};
} // namespace

class ShellListsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the shell, and kept here so that a test can read the stored values directly.
    std::shared_ptr<PreferencesStore> m_store;
    std::unique_ptr<KorvuNativeShell> m_shell;
    // The shell is given a plain pointer to this object, which as the last member is destroyed
    // first. stop() in cleanup therefore has to end the shell before the test object goes.
    StandInPosition m_position;

    // A shell started on the test's store file, as the application starts.
    void start()
    {
        // The path is the same on each start within a case, so a second start finds what the first
        // one wrote.
        m_store = std::make_shared<PreferencesStore>(m_dir->filePath(QStringLiteral("prefs.sqlite")));
        const QDateTime now(QDate(2024, 5, 1), QTime(20, 0));
        m_shell = std::make_unique<KorvuNativeShell>(ShellServices { m_store, std::make_shared<KeychainSecretStore>(),
                                                         std::make_shared<ManualClock>(now, 0.001), PlaylistPresets() },
            false);
        // Waits for the stored state to be restored; lists read before that signal could still be
        // empty.
        QSignalSpy restored(m_shell.get(), &KorvuNativeShell::restoreFinished);
        QVERIFY(restored.wait(20000));
        m_shell->setPlaybackPositionSource(&m_position);
    }

    // Stopping waits for every write the shell started.
    void stop()
    {
        // The shell holds a share of the store too, so it has to go first for the second reset to
        // release the store.
        m_shell.reset();
        m_store.reset();
    }

    // Goes through the form fields as a user would. The profile must become active although its
    // server cannot be reached.
    void addProfile(const QString &user)
    {
        m_shell->titleField()->setText(user);
        // A refused port: nothing here needs the catalogue.
        m_shell->serverField()->setText(QStringLiteral("http://127.0.0.1:9"));
        m_shell->userField()->setText(user);
        m_shell->passField()->setText(QStringLiteral("secret"));
        test::await(m_shell->saveAndLoadProfileTask());
        QCOMPARE(m_shell->activeProfile()->username, user);
    }

private Q_SLOTS:
    // Every case starts from an empty store.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    // Runs after a failed case as well; after an earlier stop() both resets do nothing.
    void cleanup() { stop(); }

    void listsAndProgressSurviveARestartAndFollowTheProfile()
    {
        start();
        addProfile(QStringLiteral("anna"));
        const XtreamProfile anna = *m_shell->activeProfile();
        // The second toggle of 55 below takes it out again, leaving 9, 10 and 100.
        for (const qint64 id : { 9, 10, 100, 55 })
            m_shell->toggleFavoriteMovie(id);
        m_shell->toggleFavoriteMovie(55);
        m_shell->toggleWatchLaterMovie(5);
        m_shell->toggleFavoriteSeries(3);
        // Recording 1 again moves it to the front instead of adding it twice, so the list becomes
        // 1, 2.
        for (const qint64 id : { 1, 2, 1 })
            test::await(m_shell->recordRecentMovie(id));
        test::await(m_shell->recordRecentLiveChannel(7));

        m_position.position = 61000;
        m_position.duration = 5400000;
        m_shell->beginMovieTracking(1234);
        // Progress is saved while the movie is still being tracked, but not at once, hence the
        // polling.
        QTRY_VERIFY(m_shell->movieProgress().value(1234).has_value());
        m_position.position = 62000;
        // Ending reads the position once more, so 62000 replaces the earlier 61000 without any
        // wait.
        m_shell->endPlaybackTracking();
        QCOMPARE(m_shell->movieProgress().value(1234)->positionMs, 62000);
        QVERIFY(m_shell->movieCanResume(1234));

        m_position.position = 30000;
        m_shell->beginEpisodeTracking(77);
        m_shell->endPlaybackTracking();
        m_shell->setLastVodEpisode(77, 3);
        QVERIFY(m_shell->seriesCanResume(3));
        QCOMPARE(m_shell->seriesResumeEpisodeId(3), std::optional<qint64>(77));
        // A movie played after the episode: the series is no longer the last item.
        m_shell->setLastVodMovie(1234);
        QVERIFY(!m_shell->seriesCanResume(3));
        QVERIFY(m_shell->episodeCanResume(77));

        stop();
        start();
        QCOMPARE(m_shell->activeProfile()->id, anna.id);
        // The ids are stored as text and sorted as text, which puts "100" before "9".
        QCOMPARE(m_store->stringList(userlists::favoriteMoviesKey(anna)), QStringList({ "10", "100", "9" }));
        QCOMPARE(m_shell->favoriteMovieIds(), (QSet<qint64> { 9, 10, 100 }));
        QCOMPARE(m_shell->watchLaterMovieIds(), (QSet<qint64> { 5 }));
        QCOMPARE(m_shell->favoriteSeriesIds(), (QSet<qint64> { 3 }));
        QCOMPARE(m_shell->recentMovieIds(), (QList<qint64> { 1, 2 }));
        QCOMPARE(m_shell->recentLiveIds(), (QList<qint64> { 7 }));
        QCOMPARE(m_shell->movieProgress().ids(), (QList<qint64> { 1234 }));
        QCOMPARE(m_shell->movieProgress().value(1234)->durationMs, 5400000);
        QCOMPARE(m_shell->episodeProgress().value(77)->positionMs, 30000);
        QCOMPARE(m_shell->lastVodPlay()->movieId, std::optional<qint64>(1234));

        addProfile(QStringLiteral("bruno"));
        const XtreamProfile bruno = *m_shell->activeProfile();
        QVERIFY(m_shell->favoriteMovieIds().isEmpty());
        QVERIFY(m_shell->recentMovieIds().isEmpty());
        QCOMPARE(m_shell->movieProgress().size(), 0);
        QVERIFY(!m_shell->lastVodPlay());
        m_shell->toggleFavoriteMovie(42);

        // Coming back to the first profile must restore its lists without the 42 just added under
        // the second, which in turn has to keep it.
        test::await(m_shell->selectProfileTask(anna));
        QCOMPARE(m_shell->favoriteMovieIds(), (QSet<qint64> { 9, 10, 100 }));
        QCOMPARE(m_shell->recentMovieIds(), (QList<qint64> { 1, 2 }));
        QVERIFY(m_shell->movieCanResume(1234));
        test::await(m_shell->selectProfileTask(bruno));
        QCOMPARE(m_shell->favoriteMovieIds(), (QSet<qint64> { 42 }));
        QVERIFY(!m_shell->movieCanResume(1234));
    }

    void withoutAProfileHistoryIsNotRecorded()
    {
        start();
        test::await(m_shell->recordRecentMovie(1));
        QVERIFY(m_shell->recentMovieIds().isEmpty());
        m_shell->toggleFavoriteMovie(1);
        // Without a profile a favourite is still held by the running shell, while the recent list
        // stays empty.
        QCOMPARE(m_shell->favoriteMovieIds(), (QSet<qint64> { 1 }));
    }
};

QTEST_MAIN(ShellListsTest)
#include "test_shell_lists.moc"
