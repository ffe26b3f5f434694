#include "domain/xtream_client.h"

#include <QNetworkAccessManager>
#include <QTest>

namespace korvu {

namespace {

XtreamProfile profileFor(const QString &server, const QString &user = QStringLiteral("demo"),
    const QString &password = QStringLiteral("demo-pass"), const QString &liveContainer = QStringLiteral("m3u8"))
{
    XtreamProfile profile;
    profile.serverUrl = server;
    profile.username = user;
    profile.password = password;
    profile.liveContainer = liveContainer;
    return profile;
}

} // namespace

class XtreamClientTest : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;

    XtreamClient clientFor(const XtreamProfile &profile) { return XtreamClient(profile, &m_network); }

private Q_SLOTS:
    void apiUri_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("action");
        QTest::addColumn<XtreamClient::QueryParameters>("extra");
        QTest::addColumn<QString>("expected");

        QTest::newRow("space becomes plus") << "host:8080"
                                            << "a b"
                                            << "p&w"
                                            << "get_series" << XtreamClient::QueryParameters {}
                                            << "http://host:8080/player_api.php?username=a+b&password=p%26w"
                                               "&action=get_series";
        QTest::newRow("server path kept") << "host/panel/"
                                          << "u"
                                          << "p"
                                          << "get_live_streams" << XtreamClient::QueryParameters {}
                                          << "http://host/panel/player_api.php?username=u&password=p"
                                             "&action=get_live_streams";
        QTest::newRow("unreserved stay, the rest is UTF-8 escaped")
            << "https://host"
            << "\u00fc~-._Z9"
            << "+/=?#%"
            << "get_account_info" << XtreamClient::QueryParameters {}
            << "https://host/player_api.php?username=%C3%BC~-._Z9&password=%2B%2F%3D%3F%23%25"
               "&action=get_account_info";
        QTest::newRow("no action without one")
            << "host"
            << "u"
            << "p"
            << "" << XtreamClient::QueryParameters {} << "http://host/player_api.php?username=u&password=p";
        QTest::newRow("extra parameters appended, existing replaced in place")
            << "host"
            << "u"
            << "p"
            << "get_short_epg"
            << XtreamClient::QueryParameters { { "stream_id", "7" }, { "action", "get simple" }, { "a b", "c&d" } }
            << "http://host/player_api.php?username=u&password=p&action=get+simple&stream_id=7&a+b=c%26d";
    }

    void apiUri()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, action);
        QFETCH(XtreamClient::QueryParameters, extra);
        QFETCH(QString, expected);
        const QUrl url = clientFor(profileFor(server, user, password)).apiUri(action, extra);
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    void apiUriRejectsAnUnparsableServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("blank in host") << "ho st";
        QTest::newRow("bad port") << "host:99999";
        QTest::newRow("open bracket") << "http://[::1";
    }

    void apiUriRejectsAnUnparsableServer()
    {
        QFETCH(QString, server);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, clientFor(profileFor(server)).apiUri(QStringLiteral("x")));
    }

    void headersAreTheThreeApiHeaders()
    {
        const http::Headers expected { { "Accept", "application/json,text/plain,*/*" },
            { "User-Agent", "VLC/3.0.20 LibVLC/3.0.20" }, { "Referer", "http://host:8080/panel/" } };
        QCOMPARE(clientFor(profileFor(QStringLiteral("host:8080/panel//"))).headers(), expected);
    }

    void streamUrls()
    {
        const XtreamClient m3u8 = clientFor(
            profileFor(QStringLiteral("host:8080"), QStringLiteral("a b"), QStringLiteral("p!*'()/\u00e9?")));
        const XtreamClient ts = clientFor(
            profileFor(QStringLiteral("host:8080"), QStringLiteral("a b"), QStringLiteral("p"), QStringLiteral("ts")));
        const QString credentials = QStringLiteral("a%20b/p!*'()%2F%C3%A9%3F");

        LiveChannel channel;
        channel.id = 123;
        channel.directSource = QStringLiteral("http://elsewhere/stream");
        QCOMPARE(m3u8.liveUrl(channel), "http://host:8080/live/" + credentials + "/123.m3u8");
        QCOMPARE(ts.liveUrl(channel), QStringLiteral("http://host:8080/live/a%20b/p/123.ts"));

        VodMovie movie;
        movie.id = 9;
        movie.containerExtension = QString();
        QCOMPARE(m3u8.vodUrl(movie), "http://host:8080/movie/" + credentials + "/9.mp4");
        movie.containerExtension = QStringLiteral("mkv");
        QCOMPARE(m3u8.vodUrl(movie), "http://host:8080/movie/" + credentials + "/9.mkv");

        SeriesEpisode episode;
        episode.id = 5001;
        episode.containerExtension = QString();
        QCOMPARE(m3u8.episodeUrl(episode), "http://host:8080/series/" + credentials + "/5001.mp4");
        episode.containerExtension = QStringLiteral("avi");
        QCOMPARE(m3u8.episodeUrl(episode), "http://host:8080/series/" + credentials + "/5001.avi");
    }

    void asList_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("expectedNames");

        QTest::newRow("bare array") << R"([{"n":"a"},{"n":"b"}])" << QStringList { "a", "b" };
        QTest::newRow("member array") << R"({"movies":[{"n":"a"}],"other":[{"n":"x"}]})" << QStringList { "a" };
        QTest::newRow("missing member") << R"({"other":[{"n":"x"}]})" << QStringList {};
        QTest::newRow("null member") << R"({"movies":null})" << QStringList {};
        QTest::newRow("object in place of array") << R"({"movies":{"n":"a"}})" << QStringList {};
        QTest::newRow("bare text") << R"("movies")" << QStringList {};
        QTest::newRow("bare number") << "42" << QStringList {};
        QTest::newRow("non-objects skipped, order kept")
            << R"({"movies":[1,{"n":"a"},null,"t",[{"n":"nested"}],true,{"n":"b"}]})" << QStringList { "a", "b" };
    }

    void asList()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, expectedNames);
        const json::Value value = json::parse(reply.toStdString());
        QStringList names;
        for (const json::Object *object : XtreamClient::asList(value, "movies"))
            names << json::textOf(*object, "n").value_or(QStringLiteral("?"));
        QCOMPARE(names, expectedNames);
    }

    void exceptionTextIsTheMessageAlone()
    {
        const XtreamException error(QStringLiteral("get_series HTTP 404: h\u00f6st/player_api.php"));
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
};

} // namespace korvu

QTEST_GUILESS_MAIN(korvu::XtreamClientTest)
#include "test_xtream_client.moc"
