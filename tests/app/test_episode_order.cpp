// The order the season list shows episodes in, which is also the order the
// television selection counts them in.
#include "app/episode_order.h"

#include <QtTest>

using namespace korvu;

class EpisodeOrderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupsBySeason_data()
    {
        // Each episode is given as season * 100 + id; the result is the ids.
        QTest::addColumn<QList<int>>("panel");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("already in order") << QList<int> { 101, 102, 203 } << QList<qint64> { 1, 2, 3 };
        QTest::newRow("shuffled seasons keep their inner order")
            << QList<int> { 205, 101, 203, 104, 202 } << QList<qint64> { 1, 4, 5, 3, 2 };
        QTest::newRow("season 0 counts as season 1, in panel order")
            << QList<int> { 201, 102, 3, 104 } << QList<qint64> { 2, 3, 4, 1 };
        QTest::newRow("empty") << QList<int> {} << QList<qint64> {};
    }

    void groupsBySeason()
    {
        QFETCH(QList<int>, panel);
        QFETCH(QList<qint64>, shown);
        QList<SeriesEpisode> episodes;
        for (int code : std::as_const(panel)) {
            SeriesEpisode episode;
            episode.id = code % 100;
            episode.season = code / 100;
            episodes.append(episode);
        }
        QList<qint64> ids;
        for (const SeriesEpisode &episode : seasonOrdered(episodes))
            ids.append(episode.id);
        QCOMPARE(ids, shown);
    }
};

QTEST_GUILESS_MAIN(EpisodeOrderTest)
#include "test_episode_order.moc"
