// The browse lists of the shell follow the loaded catalogue, the search, the
// sort mode and the favourites, without resetting their views.
#include "support/demo_panel_process.h"
#include "support/shell_fixture.h"

#include <QQuickWindow>
#include <QThreadPool>

using namespace korvu;

namespace {
QList<qint64> idsOf(const RecordListModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), RecordListModel::ItemIdRole).toLongLong());
    return ids;
}
} // namespace

class ShellBrowsingTest : public QObject
{
    Q_OBJECT

private:
    // A shell with the demo panel's catalogue loaded through a saved profile.
    static KorvuNativeShell &startLoaded(
        test::ShellFixture &fixture, const test::DemoPanelProcess &panel, bool tvShell = false)
    {
        KorvuNativeShell &shell = fixture.start(tvShell);
        shell.titleField()->setText(QStringLiteral("Demo"));
        shell.serverField()->setText(panel.baseUrl());
        shell.userField()->setText(QStringLiteral("demo"));
        shell.passField()->setText(QStringLiteral("demo-pass"));
        test::await(shell.saveAndLoadProfileTask());
        if (shell.movieCount() < 2 || shell.liveCategories().size() < 2)
            throw std::runtime_error("the demo catalogue did not load");
        return shell;
    }

    // The last category that has channels, so that choosing it changes the list.
    static QString populatedLiveCategory(const KorvuNativeShell &shell)
    {
        for (qsizetype i = shell.liveCategories().size() - 1; i >= 0; --i) {
            const QString id = shell.liveCategories().at(i).id;
            for (const LiveChannel &channel : shell.playableLiveChannels())
                if (channel.categoryId == id)
                    return id;
        }
        return {};
    }

    // Makes the shell follow the frames of `window`, whose render thread's
    // signals the test emits itself; a frame then ends only when it says so.
    static void followFrames(KorvuNativeShell &shell, QQuickWindow &window)
    {
        shell.watchFrames(&window);
        shell.framePacer()->setLongestWait(std::chrono::minutes(10));
    }

private Q_SLOTS:
    void listsFollowTheirInputs()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel);

        // The category list the live screen shows follows the catalogue.
        QStringList liveCategoryIds;
        for (const XtreamCategory &category : shell.liveCategories())
            liveCategoryIds.append(category.id);
        QCOMPARE(shell.liveCategoryListModel()->ids(), liveCategoryIds);
        for (const XtreamCategory &category : shell.liveCategories())
            QCOMPARE(shell.liveCategoryName(category.id), category.name);

        RecordListModel &movies = *shell.movieListModel();
        // The default order: the newest first.
        const QList<qint64> shownIds = idsOf(movies);
        QVERIFY(std::is_sorted(shownIds.cbegin(), shownIds.cend(), std::greater<>()));
        QCOMPARE(movies.rowCount(), std::min<qsizetype>(shell.movieCount(), 350));
        QSignalSpy resets(&movies, &QAbstractItemModel::modelReset);

        // A search is filtered in the background; the lists follow it.
        const qint64 firstId = shownIds.first();
        const QString firstName = movies.data(movies.index(0), RecordListModel::NameRole).toString();
        shell.setSearchQuery(QStringLiteral("  ") + firstName.toUpper() + QStringLiteral(" "));
        QTRY_VERIFY(movies.rowCount() < shownIds.size());
        QVERIFY(idsOf(movies).contains(firstId));
        // What the list showed on the way:
        QList<QList<qint64>> shown;
        const auto record = [&] { shown.append(idsOf(movies)); };
        QObject::connect(&movies, &QAbstractItemModel::dataChanged, &shell, record);
        QObject::connect(&movies, &QAbstractItemModel::rowsRemoved, &shell, record);
        QObject::connect(&movies, &QAbstractItemModel::rowsInserted, &shell, record);
        // A text overtaken by the next one before its search ends is never
        // shown (the empty text would bring back the whole list). Searches
        // run one after the other: when the later text shows, both ended.
        shell.setSearchQuery(QString());
        shell.setSearchQuery(QStringLiteral("no title has this text"));
        QTRY_COMPARE(movies.rowCount(), 0);
        QVERIFY(!shown.contains(shownIds));
        // A refresh of the lists (here a new sort) overtakes a running search.
        shell.setSearchQuery(QString());
        shell.setMovieSort(QStringLiteral("az"));
        QCOMPARE(movies.rowCount(), std::min<qsizetype>(shell.movieCount(), 350));
        const QList<qint64> byName = idsOf(movies);
        QVERIFY(byName != shownIds);
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20);
        QCOMPARE(idsOf(movies), byName);
        QVERIFY(!shown.contains(shownIds));
        shell.setSearchQuery(QString());
        shell.setMovieSort(QStringLiteral("default"));
        QObject::disconnect(&movies, nullptr, &shell, nullptr);

        shell.setMovieSort(QStringLiteral("recommended"));
        shell.toggleFavoriteMovie(firstId);
        QCOMPARE(idsOf(*shell.favoriteMovieListModel()), QList<qint64> { firstId });
        // A favourite goes after every other title in the recommended order.
        QCOMPARE(idsOf(movies).contains(firstId), shell.movieCount() <= 350);
        QVERIFY(idsOf(movies).first() != firstId);
        QCOMPARE(resets.count(), 0);

        test::await(shell.recordRecentMovie(firstId));
        test::await(shell.recordRecentMovie(-1));
        QCOMPARE(idsOf(*shell.recentMovieListModel()), QList<qint64> { firstId });

        // Recently added: the start of the catalogue in its own order.
        QList<qint64> catalogueStart;
        for (const VodMovie &movie : shell.movies().first(std::min<qsizetype>(shell.movieCount(), 350)))
            catalogueStart.append(movie.id);
        QCOMPARE(idsOf(*shell.recentlyAddedListModel()), catalogueStart);
        QCOMPARE(shell.movieCategoryListModel()->rowCount(), shell.movieCategories().size());
        QCOMPARE(shell.seriesCategoryListModel()->rowCount(), shell.seriesCategories().size());
    }

    // A search result that comes back while a frame of the window is being
    // drawn is shown once the frame is done; one overtaken meanwhile by a
    // newer text never is. The render thread's signals are emitted here.
    void searchResultsWaitForTheFrameBeingDrawn()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel);
        QQuickWindow window;
        followFrames(shell, window);
        RecordListModel &movies = *shell.movieListModel();
        const int all = movies.rowCount();
        const auto searchDone = [] {
            QThreadPool::globalInstance()->waitForDone();
            for (int round = 0; round < 5; ++round)
                QCoreApplication::processEvents();
        };

        Q_EMIT window.beforeRendering();
        shell.setSearchQuery(QStringLiteral("no title has this text"));
        searchDone();
        QCOMPARE(movies.rowCount(), all);
        Q_EMIT window.frameSwapped();
        QTRY_COMPARE(movies.rowCount(), 0);

        Q_EMIT window.beforeRendering();
        shell.setSearchQuery(QString());
        searchDone();
        shell.setSearchQuery(QStringLiteral("still no title has this text"));
        QSignalSpy inserted(&movies, &QAbstractItemModel::rowsInserted);
        Q_EMIT window.frameSwapped();
        searchDone();
        searchDone();
        QCOMPARE(movies.rowCount(), 0);
        QCOMPARE(inserted.count(), 0);
    }

    // The same for a catalogue read from the cache.
    void cachedCatalogueWaitsForTheFrameBeingDrawn()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel);
        QQuickWindow window;
        followFrames(shell, window);
        const QString fromCache = QStringLiteral("Catalogo caricato dalla cache");

        Q_EMIT window.beforeRendering();
        QCoro::Task<> restore = shell.loadCatalog(false);
        for (int round = 0; round < 20; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
        QVERIFY(!shell.statusMessage().startsWith(fromCache));
        Q_EMIT window.frameSwapped();
        test::await(std::move(restore));
        QVERIFY(shell.statusMessage().startsWith(fromCache));
    }

    void liveCategoryPreviewsItsFirstChannel()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel);
        shell.previewLiveChannelAt(3);
        const qint64 previous = shell.selectedChannel()->id;

        shell.setLiveCategory(populatedLiveCategory(shell));
        const LiveChannel first = shell.filteredLive().first();
        QVERIFY(first.id != previous);
        QCOMPARE(shell.selectionIndex(), 0);
        QCOMPARE(shell.selectedChannel()->id, first.id);
        QCOMPARE(shell.nowPlayingTitle(), first.name);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Canale selezionato: ") + first.name);
        QCOMPARE(shell.recentLiveIds().value(0), first.id);
        QVERIFY(!shell.player()->hasMedia());
        // The first channel's guide follows.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.guideLoading() && !shell.liveProgrammes().isEmpty(), 10000);
    }

    void televisionCategoriesPreviewTheirFirstTitle_data()
    {
        QTest::addColumn<bool>("tvShell");
        QTest::newRow("television") << true;
        QTest::newRow("desktop has no preview") << false;
    }
    void televisionCategoriesPreviewTheirFirstTitle()
    {
        QFETCH(bool, tvShell);
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel, tvShell);
        shell.changeSection(static_cast<int>(AppSection::movies));

        const QString movieCategory = shell.movieCategories().last().id;
        shell.setMovieCategory(movieCategory);
        QCOMPARE(shell.selectionIndex(), 0);
        QVERIFY(!shell.filteredMovies().isEmpty());
        QCOMPARE(
            shell.previewItemId(), tvShell ? std::optional<qint64>(shell.filteredMovies().first().id) : std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.previewLoading(), 10000);

        shell.changeSection(static_cast<int>(AppSection::series));
        shell.setSeriesCategory(shell.seriesCategories().last().id);
        QVERIFY(!shell.filteredSeries().isEmpty());
        QCOMPARE(
            shell.previewItemId(), tvShell ? std::optional<qint64>(shell.filteredSeries().first().id) : std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.previewLoading(), 10000);
    }

    void televisionFavoriteTogglePreviewsTheSelectedTitle()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startLoaded(fixture, panel, true);
        const QList<VodMovie> movies = shell.movies();
        shell.toggleFavoriteMovie(movies.at(0).id);
        shell.toggleFavoriteMovie(movies.at(1).id);
        shell.changeSection(static_cast<int>(AppSection::favorites));
        const QList<VodMovie> favorites = shell.favoriteMovies();
        QCOMPARE(favorites.size(), 2);

        // Removing the selected favourite previews the one now under the
        // selection.
        test::await(shell.previewMovieAt(shell.selectionIndex()));
        QCOMPARE(shell.previewItemId(), std::optional<qint64>(favorites.at(0).id));
        shell.toggleFavoriteMovie(favorites.at(0).id);
        QCOMPARE(shell.favoriteMovies().size(), 1);
        QCOMPARE(shell.selectionIndex(), 0);
        QCOMPARE(shell.previewItemId(), std::optional<qint64>(favorites.at(1).id));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.previewLoading(), 10000);

        // The last one removed leaves the selection at 0.
        shell.toggleFavoriteMovie(favorites.at(1).id);
        QCOMPARE(shell.selectionIndex(), 0);
        QVERIFY(shell.favoriteMovies().isEmpty());
    }
};

QTEST_MAIN(ShellBrowsingTest)
#include "test_shell_browsing.moc"
