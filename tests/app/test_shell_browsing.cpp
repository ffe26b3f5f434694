// The browse lists of the shell follow the loaded catalogue, the search, the
// sort mode and the favourites, without resetting their views.
#include "support/demo_panel_process.h"
#include "support/shell_fixture.h"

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

private Q_SLOTS:
    void listsFollowTheirInputs()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = fixture.start();
        shell.titleField()->setText(QStringLiteral("Demo"));
        shell.serverField()->setText(panel.baseUrl());
        shell.userField()->setText(QStringLiteral("demo"));
        shell.passField()->setText(QStringLiteral("demo-pass"));
        test::await(shell.saveAndLoadProfileTask());
        QVERIFY(shell.movieCount() > 1);

        // The category list the live screen shows follows the catalogue.
        QStringList liveCategoryIds;
        for (const XtreamCategory &category : shell.liveCategories())
            liveCategoryIds.append(category.id);
        QCOMPARE(shell.liveCategoryListModel()->ids(), liveCategoryIds);
        for (const XtreamCategory &category : shell.liveCategories())
            QCOMPARE(shell.liveCategoryName(category.id), category.name);

        RecordListModel &movies = *shell.movieListModel();
        QCOMPARE(idsOf(movies), [&] {
            QList<qint64> ids;
            for (const VodMovie &movie : shell.filteredMovies())
                ids.append(movie.id);
            return ids;
        }());
        QCOMPARE(movies.rowCount(), std::min<qsizetype>(shell.movieCount(), 350));
        QSignalSpy resets(&movies, &QAbstractItemModel::modelReset);

        const qint64 firstId = idsOf(movies).first();
        const QString firstName = movies.data(movies.index(0), RecordListModel::NameRole).toString();
        shell.setSearchQuery(QStringLiteral("  ") + firstName.toUpper() + QStringLiteral(" "));
        QVERIFY(idsOf(movies).contains(firstId));
        shell.setSearchQuery(QStringLiteral("no title has this text"));
        QCOMPARE(movies.rowCount(), 0);
        shell.setSearchQuery(QString());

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
    }
};

QTEST_MAIN(ShellBrowsingTest)
#include "test_shell_browsing.moc"
