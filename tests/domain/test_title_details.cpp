/*
 * Checks how detail answers for movies and series are read into plain structures, including the
 * loosely shaped answers that providers send. A movie's texts are taken from its info and
 * movie_data objects, while a series also carries episodes, given as a flat list or grouped under
 * season keys. Each episode goes through SeriesEpisode::fromJson with the season taken from its
 * group, and the result is then filtered and sorted. Answers of the wrong shape give empty details
 * instead of an error.
 */
#include "domain/title_details.h"

#include <QTest>

using namespace korvu;

namespace {

json::Value parsed(const QString &text)
{
    return json::parse(text.toStdString());
}

// "season:episode#id" per episode, in result order.
QStringList episodeKeys(const QList<SeriesEpisode> &episodes)
{
    QStringList keys;
    for (const auto &episode : episodes)
        keys.append(QStringLiteral("%1:%2#%3").arg(episode.season).arg(episode.episodeNum).arg(episode.id));
    return keys;
}

} // namespace

class TestTitleDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsMovieDetail_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QString>("genre");

        QTest::newRow("base64 plot decoded") << R"({"info":{"plot":"SGVsbG8gV29ybGQ=","genre":" Drama "}})"
                                             << "Hello World"
                                             << "Drama";
        QTest::newRow("plain plot trimmed") << R"({"info":{"plot":"  Una storia. "}})"
                                            << "Una storia."
                                            << "";
        QTest::newRow("movie_data description")
            << R"({"info":{},"movie_data":{"description":"From movie data","genre":"Action"}})"
            << "From movie data"
            << "Action";
        // The description_raw in info wins over the plot in movie_data, although plot is the more
        // direct key: the object is considered before the key name.
        QTest::newRow("info plot before movie_data plot")
            << R"({"info":{"description_raw":"Info"},"movie_data":{"plot":"Movie"}})"
            << "Info"
            << "";
        // For the genre the two objects act as one merged object in which info wins, even with a
        // null. Horror is therefore hidden, while the next row still finds genres, a key that info
        // does not override.
        QTest::newRow("null genre in info hides movie_data genre")
            << R"({"info":{"genre":null},"movie_data":{"genre":"Horror"}})"
            << ""
            << "";
        QTest::newRow("null genre falls to merged genres")
            << R"({"info":{"genre":null},"movie_data":{"genres":"Thriller"}})"
            << ""
            << "Thriller";
        QTest::newRow("genre list as text") << R"({"info":{"genre":["Drama","Action"]}})"
                                            << ""
                                            << "[Drama, Action]";
        QTest::newRow("info not an object") << R"({"info":[1],"movie_data":"x"})"
                                            << ""
                                            << "";
        QTest::newRow("answer a list") << R"([{"info":{"plot":"x"}}])"
                                       << ""
                                       << "";
    }

    void readsMovieDetail()
    {
        QFETCH(QString, answer);
        QFETCH(QString, plot);
        QFETCH(QString, genre);
        const auto detail = VodDetailData::fromJson(parsed(answer));
        QCOMPARE(detail.plot, plot);
        QCOMPARE(detail.genre, genre);
    }

    void readsSeriesEpisodes_data()
    {
        QTest::addColumn<QString>("episodes");
        QTest::addColumn<QStringList>("keys");

        // A season may hold a list or an object of episodes; the object's own keys are ignored.
        // The value 5 is not an object and is dropped.
        QTest::newRow("season list and season object")
            << R"({"1":[{"id":11,"episode_num":1}],"2":{"a":{"id":21,"episode_num":1},"b":5}})"
            << QStringList { "1:1#11", "2:1#21" };
        // The digits in the key give the season: "Season 2" is 2, "S01" is 1, and "-1" is also 1
        // because the sign is skipped. "x" has no digits and gives 0. Under key "0" the episode's
        // own season 5 is used.
        QTest::newRow("season keys")
            << R"({"Season 2":[{"id":1}],"S01":[{"id":2}],"-1":[{"id":3}],"0":[{"id":4,"season":5}],"x":[{"id":5}]})"
            << QStringList { "0:0#5", "1:0#2", "1:0#3", "2:0#1", "5:0#4" };
        QTest::newRow("flat list with season fields")
            << R"([{"id":1,"season":2},{"id":2,"season_num":"3"},{"id":3,"info":{"season":4}},7])"
            << QStringList { "2:0#1", "3:0#2", "4:0#3" };
        // Compared as numbers, so 2 comes before 10 even though one is text; as strings the order
        // would be reversed.
        QTest::newRow("numeric episode order")
            << R"({"1":[{"id":1,"episode_num":10},{"id":2,"episode_num":"2"}]})" << QStringList { "1:2#2", "1:10#1" };
        // stream_id is used only when id is missing. The unreadable "abc" does not fall back to 5,
        // and episodes without a positive id are dropped.
        QTest::newRow("id fallback and drops")
            << R"([{"stream_id":77},{"title":"no id"},{"id":"abc","stream_id":5},{"id":-3}])"
            << QStringList { "0:0#77" };
        QTest::newRow("episode_num real gives 0") << R"([{"id":1,"episode_num":1.0}])" << QStringList { "0:0#1" };
        QTest::newRow("episodes neither list nor object") << R"("none")" << QStringList {};
    }

    void readsSeriesEpisodes()
    {
        QFETCH(QString, episodes);
        QFETCH(QStringList, keys);
        const auto detail = SeriesDetailData::fromJson(parsed(QStringLiteral(R"({"episodes":%1})").arg(episodes)));
        QCOMPARE(episodeKeys(detail.episodes), keys);
    }

    void readsSeriesTexts()
    {
        // A null plot falls to description and a null genre to genres, where the list becomes
        // bracketed text.
        const auto detail = SeriesDetailData::fromJson(
            parsed(R"({"info":{"plot":null,"description":" Y2l0dMOg ","genre":null,"genres":["A",1]},)"
                   R"("movie_data":{"plot":"ignored"}})"));
        // Trimmed before decoding would have decoded; the padded text is not Base64.
        QCOMPARE(detail.plot, QStringLiteral("Y2l0dMOg"));
        QCOMPARE(detail.genre, QStringLiteral("[A, 1]"));

        const auto fromList = SeriesDetailData::fromJson(parsed(R"([{"info":{"plot":"x"}}])"));
        QCOMPARE(fromList, SeriesDetailData {});
    }

    void readsEpisodeFields()
    {
        // The season argument 0 means that the group gave none, so the episode's own "2" is used
        // ahead of the 7 in info. For the duration it is the other way round: the value in info
        // wins.
        const auto episode = SeriesEpisode::fromJson(
            parsed(R"({"id":"9","name":"Pilot","season":"2","episode":3,"containerExtension":"mkv",)"
                   R"("duration":"00:40:00","info":{"duration":"00:42:10","season":7}})")
                .get_object(),
            0);
        QCOMPARE(episode,
            (SeriesEpisode { 9, QStringLiteral("Pilot"), 2, 3, QStringLiteral("mkv"), QStringLiteral("00:42:10") }));

        // A nonzero season argument overrides the episode's own 3. The missing id becomes 0 and is
        // not rejected here; the series reader drops such episodes. The seconds are kept as the
        // text "2520", not formatted as a clock time.
        const auto bare = SeriesEpisode::fromJson(parsed(R"({"duration_secs":2520,"season":3})").get_object(), 4);
        QCOMPARE(bare,
            (SeriesEpisode { 0, QStringLiteral("Episodio"), 4, 0, QStringLiteral("mp4"), QStringLiteral("2520") }));
    }
};

QTEST_GUILESS_MAIN(TestTitleDetails)
#include "test_title_details.moc"
