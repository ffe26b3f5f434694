// The continue-watching target of the television home: which title it
// offers, with which label and action, through the five rules in order.
#include "app/tv_home_hero.h"
#include "app/view_maps.h"

#include <QTest>

using namespace korvu;

namespace {

// Feeds buildTvHomeHeroTarget a last play, a small catalogue, progress maps and viewing histories,
// and compares the outcome flattened to one line of text. The builders derive name and picture
// from the id, so expected texts can be written by hand. The table method supplies the rows, and
// the test method turns their history ids into records against a fixed catalogue of movies 1 to 3
// and series 10 and 11; ids such as 99 or 77 therefore stand for titles that are gone. A last test
// follows one target into the map made for the screen.
VodMovie movie(qint64 id)
{
    VodMovie record;
    record.id = id;
    record.name = QStringLiteral("Film %1").arg(id);
    record.streamIcon = QStringLiteral("http://img/%1.jpg").arg(id);
    return record;
}

SeriesShow series(qint64 id)
{
    SeriesShow record;
    record.id = id;
    record.name = QStringLiteral("Serie %1").arg(id);
    record.cover = QStringLiteral("http://img/s%1.jpg").arg(id);
    return record;
}

LastVodPlay lastMovie(qint64 id)
{
    // The two empty optionals are the series and episode ids, which lastEpisode fills while
    // leaving the movie id empty.
    return { QStringLiteral("movie"), id, std::nullopt, std::nullopt, 1 };
}

LastVodPlay lastEpisode(qint64 seriesId, std::optional<qint64> episodeId)
{
    return { QStringLiteral("episode"), std::nullopt, seriesId, episodeId, 1 };
}

ProgressMap progressOf(qint64 id, qint64 positionMs, qint64 durationMs)
{
    ProgressMap map;
    // A single entry, so a lookup of another id finds no progress.
    map.insert(id, { positionMs, durationMs, 1 });
    return map;
}

// The outcome as one comparable text: title, label, action and the ids it
// acts on.
QString described(const std::optional<TvHomeHeroTarget> &target)
{
    if (!target)
        return QStringLiteral("none");
    // Indexed by the number of the action's enum value, so the texts must keep the enum's order
    // and a new action needs its text here.
    static const char *actions[] = { "play movie", "continue series", "open series" };
    QString text = target->title + QStringLiteral(" | ") + target->actionLabel + QStringLiteral(" | ")
        + QString::fromLatin1(actions[int(target->action)]) + QStringLiteral(" %1").arg(target->itemId);
    // The episode is added when the target carries one, so a row expecting "open series 10" also
    // checks that no episode id is set.
    if (target->episodeId)
        text += QStringLiteral(" episode %1").arg(*target->episodeId);
    return text;
}

} // namespace

using OptionalPlay = std::optional<LastVodPlay>;
// The table's cells travel as QVariant, so both types need a metatype for addColumn and QFETCH.
Q_DECLARE_METATYPE(OptionalPlay)
Q_DECLARE_METATYPE(ProgressMap)

class TvHomeHeroTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesTheTarget_data()
    {
        QTest::addColumn<OptionalPlay>("lastPlay");
        QTest::addColumn<ProgressMap>("movieProgress");
        QTest::addColumn<ProgressMap>("episodeProgress");
        QTest::addColumn<QList<qint64>>("recentMovies");
        QTest::addColumn<QList<qint64>>("recentSeries");
        QTest::addColumn<QString>("expected");

        const ProgressMap none;
        QTest::newRow("nothing played") << OptionalPlay() << none << none << QList<qint64>() << QList<qint64>()
                                        << "none";
        // 2700000 of 5400000 ms is half way. The history offers movie 1, so the row also shows
        // that the last play goes before the history.
        QTest::newRow("movie at half resumes")
            << OptionalPlay(lastMovie(2)) << progressOf(2, 2700000, 5400000) << none << QList<qint64> { 1 }
            << QList<qint64>() << "Film 2 | Riprendi | play movie 2";
        // 10 s into a 90 minute film is too little to resume: the title stays, but the label is
        // the one for playing.
        QTest::newRow("movie watched 10 s plays")
            << OptionalPlay(lastMovie(2)) << progressOf(2, 10000, 5400000) << none << QList<qint64>() << QList<qint64>()
            << "Film 2 | Riproduci | play movie 2";
        // 5130000 / 5400000 = 0.95, which counts as finished, so the film is offered for playing
        // again.
        QTest::newRow("movie at 95 % plays")
            << OptionalPlay(lastMovie(2)) << progressOf(2, 5130000, 5400000) << none << QList<qint64>()
            << QList<qint64>() << "Film 2 | Riproduci | play movie 2";
        // Id 99 is not in the catalogue, so the first movie of the history is taken, ahead of
        // series 10. Its duration of 0 does not prevent resuming at 60 s.
        QTest::newRow("movie gone from the catalogue falls back to the history")
            << OptionalPlay(lastMovie(99)) << progressOf(1, 60000, 0) << none << QList<qint64> { 1, 2 }
            << QList<qint64> { 10 } << "Film 1 | Riprendi | play movie 1";
        QTest::newRow("episode resumable continues")
            << OptionalPlay(lastEpisode(10, 500)) << none << progressOf(500, 600000, 1200000) << QList<qint64> { 1 }
            << QList<qint64>() << "Serie 10 | Continua | continue series 10 episode 500";
        QTest::newRow("episode without progress opens the series")
            << OptionalPlay(lastEpisode(10, 500)) << none << none << QList<qint64>() << QList<qint64>()
            << "Serie 10 | Apri serie | open series 10";
        // 1190000 / 1200000 is about 0.99, past the point of resuming, so the series page is
        // offered instead of the episode.
        QTest::newRow("episode seen opens the series")
            << OptionalPlay(lastEpisode(10, 500)) << none << progressOf(500, 1190000, 1200000) << QList<qint64>()
            << QList<qint64>() << "Serie 10 | Apri serie | open series 10";
        // Progress for episode 500 exists, but without an episode id in the last play nothing
        // links to it.
        QTest::newRow("episode id missing opens the series")
            << OptionalPlay(lastEpisode(10, std::nullopt)) << none << progressOf(500, 600000, 1200000)
            << QList<qint64>() << QList<qint64>() << "Serie 10 | Apri serie | open series 10";
        // Series 77 is not in the catalogue. Movies come before series in the fallback even though
        // the last play was an episode.
        QTest::newRow("series gone: the movie history first")
            << OptionalPlay(lastEpisode(77, 500)) << none << none << QList<qint64> { 2 } << QList<qint64> { 10 }
            << "Film 2 | Riproduci | play movie 2";
        QTest::newRow("only a series history") << OptionalPlay() << none << none << QList<qint64>()
                                               << QList<qint64> { 11, 10 } << "Serie 11 | Apri serie | open series 11";
        // Movie 2 is in the catalogue, so treating this kind as a movie would give Film 2 instead
        // of series 10 from the history.
        QTest::newRow("an unknown kind of last play is skipped")
            << OptionalPlay(LastVodPlay { QStringLiteral("live"), 2, 10, 500, 1 }) << none << none << QList<qint64>()
            << QList<qint64> { 10 } << "Serie 10 | Apri serie | open series 10";
    }
    void choosesTheTarget()
    {
        QFETCH(OptionalPlay, lastPlay);
        QFETCH(ProgressMap, movieProgress);
        QFETCH(ProgressMap, episodeProgress);
        QFETCH(QList<qint64>, recentMovies);
        QFETCH(QList<qint64>, recentSeries);
        QFETCH(QString, expected);
        const QList<VodMovie> movies { movie(1), movie(2), movie(3) };
        const QList<SeriesShow> shows { series(10), series(11) };
        QList<VodMovie> recentMovieRecords;
        for (const qint64 id : recentMovies)
            recentMovieRecords.append(movie(id));
        QList<SeriesShow> recentSeriesRecords;
        for (const qint64 id : recentSeries)
            recentSeriesRecords.append(series(id));

        const auto target = buildTvHomeHeroTarget(
            { lastPlay, movies, shows, movieProgress, episodeProgress, recentMovieRecords, recentSeriesRecords });
        QCOMPARE(described(target), expected);
    }

    void targetCarriesPictureAndProgress()
    {
        const std::optional<LastVodPlay> last = lastMovie(2);
        const ProgressMap progress = progressOf(2, 2700000, 5400000);
        const auto target = buildTvHomeHeroTarget({ last, { movie(2) }, {}, progress, {}, {}, {} });
        // Ends the test on an empty target, which the dereference below could not take.
        QVERIFY(target);
        QCOMPARE(target->image, QStringLiteral("http://img/2.jpg"));
        const QVariantMap map = views::tvHomeHeroMap(target);
        QCOMPARE(map.value("eyebrow").toString(), QStringLiteral("CONTINUA A GUARDARE"));
        QCOMPARE(map.value("resumable").toBool(), true);
        const QVariantMap shownProgress = map.value("progress").toMap();
        QCOMPARE(shownProgress.value("fraction").toDouble(), 0.5);
        QCOMPARE(shownProgress.value("seen").toBool(), false);
        QCOMPARE(shownProgress.value("canResume").toBool(), true);
        // Without a target the map is empty rather than filled with blank fields.
        QVERIFY(views::tvHomeHeroMap(std::nullopt).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TvHomeHeroTest)
#include "test_tv_home_hero.moc"
