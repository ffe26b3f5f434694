/*
 * Tests XtreamClient in two ways. URL building, headers and list decoding are called directly with
 * a made-up host, while the provider calls go over HTTP to a demo panel process that is started
 * once for the class. Profiles come from profileFor and clients from clientFor; a test then
 * compares the returned records, or the exact text of the exception. The panel keeps the requests
 * it received, and init takes them away before each test row, so that request counts cover just
 * that row.
 */
#include "domain/xtream_client.h"
#include "platform/text_charset.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace korvu {

namespace {

// The defaults are a login that the panel answers with its lists; a test passes only what it wants
// to differ.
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

XtreamProfile demoProfile(const QString &server)
{
    return profileFor(server, QStringLiteral("demo"), QStringLiteral("demo-pass"));
}

// Runs the provider call named by its action and gives the number of records
// it returned (1 for the account).
QCoro::Task<qsizetype> recordCount(XtreamClient client, QString action)
{
    // Client and action are parameters by value because callers pass a temporary client: the
    // coroutine needs its own copies while it is suspended.
    if (action == QStringLiteral("get_account_info")) {
        co_await client.accountInfo();
        co_return 1;
    }
    if (action == QStringLiteral("get_live_categories"))
        co_return (co_await client.liveCategories()).size();
    if (action == QStringLiteral("get_vod_categories"))
        co_return (co_await client.vodCategories()).size();
    if (action == QStringLiteral("get_series_categories"))
        co_return (co_await client.seriesCategories()).size();
    if (action == QStringLiteral("get_live_streams"))
        co_return (co_await client.liveStreams()).size();
    if (action == QStringLiteral("get_vod_streams"))
        co_return (co_await client.vodStreams()).size();
    if (action == QStringLiteral("get_series"))
        co_return (co_await client.seriesStreams()).size();
    // Not an XtreamException, so a misspelt action in a table is not caught by the handlers that
    // expect a failing call.
    throw std::invalid_argument("no such call");
}

QString member(const boost::json::value &object, std::string_view key)
{
    // A member without a text reads as an empty string, so a header that never arrived shows up as
    // a failed comparison.
    return json::textOf(object.as_object(), key).value_or(QString());
}

// The invalid body the panel serves: a PHP warning repeated to 500 characters.
QString panelInvalidJson()
{
    // One copy of the warning is 135 characters long, so eight are more than enough to fill the
    // 500. A 120 character excerpt therefore ends inside the first copy.
    const QString warning = QStringLiteral("Warning: mysqli_connect(): (HY000/2002): Connection refused in "
                                           "/home/xtreamcodes/iptv_xtream_codes/wwwdir/includes/lib.php on line 42. ");
    return warning.repeated(8).left(500);
}

// The error page the panel serves with status 200.
const QString panelHtmlPage
    = QStringLiteral("<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
                     "<body><center><h1>502 Bad Gateway</h1></center><hr><center>nginx</center></body></html>");

quint16 closedPort()
{
    // Listening without naming a port lets the system pick a free one. Once the server is gone, a
    // connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort(); // closed again when `server` goes
}

// List elements that reach every member name a record reads, with repeated
// names, nulls, nested values kept and skipped, escapes, alternative names, a
// name as long as a read one and ending alike ("xategory_id"), and values long
// enough to come in parts and outgrow the element buffer.
QByteArray awkwardListElements()
{
    // Each unit is 9 bytes of JSON text that decode to 3 characters, so the value is 36000 bytes
    // raw and 12000 characters decoded. Every third character needs an escape to be resolved.
    const QByteArray longEscaped = QByteArray("a\\n\\u00e8").repeated(4000);
    // One raw text per line: moc does not read raw texts across lines.
    return QByteArray(
        R"([)"
        R"({"stream_id":1,"series_id":1,"category_id":"a","name":"first","name":"second","tvg_id":"x",)"
        R"("epg_channel_id":null,"category_name":null},)"
        R"({"stream_id":"2","series_id":"2","category_id":"b","name":{"k":[1,2.0,{"z":null}]},)"
        R"("category_ids":[{"deep":{"name":"no"}}],"cover":["c"],"rating":8.0,"year":true,"category_name":"N"},)"
        R"({"stream_id":3,"series_id":3,"category_id":"c","n\u0061me":"Caf\u00e9 \u0022Uno\u0022\t",)"
        R"("stream_icon":"@LONG@","@LONG@":"skipped","direct_source":"@LONG@"},)"
        R"({"stream_id":4,"series_id":4,"id":9,"category_id":"d","catchup":" ","tv_archive":"1",)"
        R"("tv_archive_duration":null,"catchupDays":"3","catchupSource":"s","catchup_source":null,)"
        R"("title":"T","releaseDate":"2020","container_extension":"mkv","rating":18446744073709551615},)"
        R"({"id":5,"stream_id":null,"series_id":null,"category_id":"e","tv_archive":1,"direct_source":"http://d"},)"
        R"({"stream_id":6,"series_id":6,"category_id":"f","tvgId":"g","catchupSource":"cs","catchupDays":"4",)"
        R"("title":"T6","cover":"c6","releaseDate":"2021","catchup":"append","tv_archive_duration":"2"},)"
        R"({"stream_id":7,"series_id":7,"category_id":"g","xategory_id":"no","stream_icon":"i7","catchup_source":"cs7"},)"
        R"({"stream_id":1e2,"series_id":false,"category_id":""}])")
        .replace("@LONG@", longEscaped);
}

// Whether a list keeps the record: those without an id are dropped.
bool hasId(const XtreamCategory &category)
{
    return !category.id.isEmpty();
}

// For records with a numeric id, zero and negative ids count as missing. XtreamCategory has a text
// id and takes the overload above, which is preferred over the template.
template<typename Record> bool hasId(const Record &record)
{
    return record.id > 0;
}

// Reads the same text in two ways: as a whole tree passed element by element to Record::fromJson,
// and through the client's list reader. The reader drops records without an id itself, so the tree
// side has to filter with hasId before the lists can be equal. A failed check returns from this
// helper only; the test is marked as failed, but the caller goes on with the next record type.
template<typename Record> void streamedMatchesParsed(const XtreamClient &client)
{
    const QByteArray text = awkwardListElements();
    QList<Record> parsed;
    const json::Value elements = json::parse(text.toStdString());
    for (const auto &element : elements.as_array()) {
        const Record record = Record::fromJson(element.as_object());
        if (hasId(record))
            parsed.append(record);
    }
    const QList<Record> streamed = client.decodeRecords<Record>(text, QStringLiteral("x"), "x");
    // Guards against an agreement that means nothing, such as two empty lists.
    QVERIFY(streamed.size() >= 5);
    QCOMPARE(streamed, parsed);
}

// Makes the 30 s account time-out last 60 ms and the 150 s list one 300 ms.
constexpr double fastScale = 0.002;

} // namespace

class XtreamClientTest : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;
    // Lives from initTestCase to cleanupTestCase and is shared by the tests in between, so a test
    // that needs other panel settings has to start its own.
    std::unique_ptr<test::DemoPanelProcess> m_panel;

    // Clients share one network manager but each gets its own clock. The scale shortens the
    // time-outs; with 1.0 they keep their real length.
    XtreamClient clientFor(const XtreamProfile &profile, double timeScale = 1.0)
    {
        return XtreamClient(
            profile, &m_network, std::make_shared<ManualClock>(QDateTime::currentDateTime(), timeScale));
    }

private Q_SLOTS:
    void initTestCase() { m_panel = std::make_unique<test::DemoPanelProcess>(); }
    void cleanupTestCase() { m_panel.reset(); }
    // Runs before each row of a table as well, so requests of an earlier row cannot disturb a
    // count.
    void init() { m_panel->takeRequests(); }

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
        // The slash at the end of the server must not lead to "/panel//player_api.php".
        QTest::newRow("server path kept") << "host/panel/"
                                          << "u"
                                          << "p"
                                          << "get_live_streams" << XtreamClient::QueryParameters {}
                                          << "http://host/panel/player_api.php?username=u&password=p"
                                             "&action=get_live_streams";
        // The u with diaeresis becomes its two UTF-8 bytes, C3 BC. A "+" in the password has to be
        // sent as %2B, since a bare one would be read back as a blank.
        QTest::newRow("unreserved stay, the rest is UTF-8 escaped")
            << "https://host"
            << "\u00fc~-._Z9"
            << "+/=?#%"
            << "get_account_info" << XtreamClient::QueryParameters {}
            << "https://host/player_api.php?username=%C3%BC~-._Z9&password=%2B%2F%3D%3F%23%25"
               "&action=get_account_info";
        // With an empty action the parameter is left out altogether rather than sent without a
        // value.
        QTest::newRow("no action without one")
            << "host"
            << "u"
            << "p"
            << "" << XtreamClient::QueryParameters {} << "http://host/player_api.php?username=u&password=p";
        // "action" keeps its third place and only its value changes, while new names follow in the
        // order given. Names are encoded like values: "a b" becomes "a+b".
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
        // FullyEncoded is needed because QUrl's default text form decodes some escapes, which
        // would hide the encoding under test.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    void apiUriRejectsAnUnparsableServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("blank in host") << "ho st";
        // Ports end at 65535.
        QTest::newRow("bad port") << "host:99999";
        QTest::newRow("open bracket") << "http://[::1";
    }

    void apiUriRejectsAnUnparsableServer()
    {
        QFETCH(QString, server);
        // The expression covers both building the client and calling apiUri, so the test does not
        // pin down which of the two refuses the server.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, clientFor(profileFor(server)).apiUri(QStringLiteral("x")));
    }

    void headersAreTheThreeApiHeaders()
    {
        // Two slashes at the end of the server shrink to one in the Referer, and the missing
        // scheme is added.
        const http::Headers expected { { "Accept", "application/json,text/plain,*/*" },
            { "User-Agent", "VLC/3.0.20 LibVLC/3.0.20" }, { "Referer", "http://host:8080/panel/" } };
        QCOMPARE(clientFor(profileFor(QStringLiteral("host:8080/panel//"))).headers(), expected);
    }

    void streamUrls()
    {
        // The password mixes characters that may stand in a path segment as they are with a slash,
        // a non-ASCII letter and a question mark, which may not.
        const XtreamClient m3u8 = clientFor(
            profileFor(QStringLiteral("host:8080"), QStringLiteral("a b"), QStringLiteral("p!*'()/\u00e9?")));
        const XtreamClient ts = clientFor(
            profileFor(QStringLiteral("host:8080"), QStringLiteral("a b"), QStringLiteral("p"), QStringLiteral("ts")));
        // Path segments are encoded differently from the query: the blank is %20, not "+", and the
        // slash must become %2F or it would split the password into two segments.
        const QString credentials = QStringLiteral("a%20b/p!*'()%2F%C3%A9%3F");

        LiveChannel channel;
        channel.id = 123;
        // Set to show that liveUrl does not use it; the address is built from the profile and the
        // id.
        channel.directSource = QStringLiteral("http://elsewhere/stream");
        QCOMPARE(m3u8.liveUrl(channel), "http://host:8080/live/" + credentials + "/123.m3u8");
        QCOMPARE(ts.liveUrl(channel), QStringLiteral("http://host:8080/live/a%20b/p/123.ts"));

        VodMovie movie;
        movie.id = 9;
        // Without an extension the URL falls back to "mp4". The same holds for episodes below.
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

    void listShapes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("expectedIds");

        QTest::newRow("bare array") << R"([{"category_id":"a"},{"category_id":"b"}])" << QStringList { "a", "b" };
        // Only the member asked for, "movies" in this table, is read; "other" has the same shape
        // and must not leak in.
        QTest::newRow("member array") << R"({"movies":[{"category_id":"a"}],"other":[{"category_id":"x"}]})"
                                      << QStringList { "a" };
        QTest::newRow("missing member") << R"({"other":[{"category_id":"x"}]})" << QStringList {};
        QTest::newRow("null member") << R"({"movies":null})" << QStringList {};
        // Valid JSON of the wrong shape counts as an empty list and is not an error. The two rows
        // after this one follow the same rule.
        QTest::newRow("object in place of array") << R"({"movies":{"category_id":"a"}})" << QStringList {};
        QTest::newRow("bare text") << R"("movies")" << QStringList {};
        QTest::newRow("bare number") << "42" << QStringList {};
        // The record inside the nested array is skipped with that array and not lifted into the
        // list.
        QTest::newRow("non-objects skipped, order kept")
            << R"({"movies":[1,{"category_id":"a"},null,"t",[{"category_id":"nested"}],true,{"category_id":"b"}]})"
            << QStringList { "a", "b" };
        QTest::newRow("records without an id dropped")
            << R"([{"category_id":""},{"category_name":"x"},{"category_id":null},{"category_id":"c"}])"
            << QStringList { "c" };
        QTest::newRow("repeated member: the last counts")
            << R"({"movies":[{"category_id":"a"}],"movies":[{"category_id":"b"}]})" << QStringList { "b" };
        // The records of the first "movies" must be discarded again when the second one turns out
        // to be a number.
        QTest::newRow("repeated member: a last non-array gives nothing")
            << R"({"movies":[{"category_id":"a"}],"movies":5})" << QStringList {};
        QTest::newRow("repeated key in a record: the last counts")
            << R"([{"category_id":"a","category_id":"b"}])" << QStringList { "b" };
        // Where a text is expected, arrays and objects are written out without quotes, and 2.0
        // keeps its decimal place.
        QTest::newRow("nested values as text")
            << R"([{"x":{"y":[1]},"category_id":[1,{"k":2.0}]},{"category_id":{"a":"b\u00e8"}}])"
            << QStringList { "[1, {k: 2.0}]", QStringLiteral(u"{a: b\u00e8}") };
        // Only a member of the outermost object counts; the one inside "data" has a record, yet
        // the result is empty.
        QTest::newRow("list in a nested member ignored")
            << R"({"data":{"movies":[{"category_id":"a"}]},"movies":[]})" << QStringList {};
        QTest::newRow("escaped member name") << R"({"mov\u0069es":[{"category_id":"a"}]})" << QStringList { "a" };
    }

    void listShapes()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, expectedIds);
        // The host is never contacted, as decodeRecords works on the text alone.
        const XtreamClient client = clientFor(demoProfile(QStringLiteral("http://host")));
        QStringList ids;
        for (const XtreamCategory &category :
            client.decodeRecords<XtreamCategory>(reply.toUtf8(), QStringLiteral("get_x"), "movies"))
            ids << category.id;
        QCOMPARE(ids, expectedIds);
    }

    void streamedRecordsMatchTheParsedTree()
    {
        // The list reader keeps only the members a record names; reading the
        // same elements from the parsed tree must give the same records.
        const XtreamClient client = clientFor(demoProfile(QStringLiteral("http://host")));
        streamedMatchesParsed<XtreamCategory>(client);
        streamedMatchesParsed<LiveChannel>(client);
        streamedMatchesParsed<VodMovie>(client);
        streamedMatchesParsed<SeriesShow>(client);
    }

    void listReplyThatIsNotJson_data()
    {
        QTest::addColumn<QString>("reply");
        // One record is already complete when the text ends. It must not be returned as if the
        // list were whole.
        QTest::newRow("cut") << R"({"movies":[{"category_id":"a"})";
        // Text after a complete array makes the whole reply invalid.
        QTest::newRow("trailing text") << R"([{"category_id":"a"}] x)";
        // The brackets are balanced, so it is the nesting of 40 levels alone that makes the reader
        // refuse this.
        QTest::newRow("too deep") << QString(40, QLatin1Char('[')) + QString(40, QLatin1Char(']'));
        // An empty reply is an error, unlike an empty array.
        QTest::newRow("empty") << "";
    }

    void listReplyThatIsNotJson()
    {
        QFETCH(QString, reply);
        const XtreamClient client = clientFor(demoProfile(QStringLiteral("http://host")));
        try {
            client.decodeRecords<XtreamCategory>(reply.toUtf8(), QStringLiteral("get_x"), "movies");
            QFAIL("no error");
        } catch (const XtreamException &error) {
            // The replies appear in full because the longest, at 80 characters, is still below the
            // 120 at which an excerpt is cut.
            QCOMPARE(error.message(), QStringLiteral("get_x invalid JSON: ") + reply);
        }
    }

    void requestAsThePanelReceivesIt()
    {
        // The extra slash checks that the path arrives as "/player_api.php" and that the Referer
        // ends in just one slash.
        const XtreamClient client = clientFor(demoProfile(m_panel->baseUrl() + QStringLiteral("/")));
        QCOMPARE(test::await(client.liveCategories()).size(), 5);

        const boost::json::array requests = m_panel->takeRequests();
        QCOMPARE(requests.size(), 1u);
        const boost::json::value &request = requests.front();
        QCOMPARE(member(request, "method"), QStringLiteral("GET"));
        QCOMPARE(member(request, "path"), QStringLiteral("/player_api.php"));
        // The query is compared as raw text, so both the order of the parameters and their
        // encoding are fixed here.
        QCOMPARE(
            member(request, "query"), QStringLiteral("username=demo&password=demo-pass&action=get_live_categories"));
        const boost::json::value &headers = request.at("headers");
        QCOMPARE(member(headers, "Accept"), QStringLiteral("application/json,text/plain,*/*"));
        QCOMPARE(member(headers, "User-Agent"), QStringLiteral("VLC/3.0.20 LibVLC/3.0.20"));
        QCOMPARE(member(headers, "Referer"), m_panel->baseUrl() + QStringLiteral("/"));
    }

    void listCalls_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qsizetype>("expected");
        // The numbers are wrapped in qsizetype because QTest wants each value to have exactly the
        // type of its column; a plain int would not do.
        QTest::newRow("live categories") << "get_live_categories" << qsizetype(5);
        QTest::newRow("movie categories") << "get_vod_categories" << qsizetype(6);
        QTest::newRow("series categories") << "get_series_categories" << qsizetype(4);
        // 39 records, one of them with "stream_id" "0".
        QTest::newRow("live streams, broken id dropped") << "get_live_streams" << qsizetype(38);
        QTest::newRow("movies") << "get_vod_streams" << qsizetype(60);
        QTest::newRow("series") << "get_series" << qsizetype(25);
    }

    void listCalls()
    {
        QFETCH(QString, action);
        QFETCH(qsizetype, expected);
        QCOMPARE(test::await(recordCount(clientFor(demoProfile(m_panel->baseUrl())), action)), expected);
    }

    void recordsKeepTheProviderOrderAndFields()
    {
        const XtreamClient client = clientFor(demoProfile(m_panel->baseUrl()));
        const QList<LiveChannel> channels = test::await(client.liveStreams());
        QCOMPARE(channels.front().id, 1);
        QCOMPARE(channels.front().name, QStringLiteral("Rai 1 HD"));
        // The panel lists its channels with rising ids, so a sorted result shows that their order
        // was kept.
        QVERIFY(std::is_sorted(channels.begin(), channels.end(), [](auto &a, auto &b) { return a.id < b.id; }));
        QVERIFY(std::none_of(channels.begin(), channels.end(), [](auto &c) { return c.id <= 0; }));

        const QList<VodMovie> movies = test::await(client.vodStreams());
        // The panel gives this movie no extension, so its URL shows the fallback to "mp4" on a
        // record that came over the network.
        auto emptyExtension = std::find_if(movies.begin(), movies.end(), [](auto &m) { return m.id == 100008; });
        QVERIFY(emptyExtension != movies.end());
        QVERIFY(client.vodUrl(*emptyExtension).endsWith(QStringLiteral("/movie/demo/demo-pass/100008.mp4")));

        const XtreamAccountInfo account = test::await(client.accountInfo());
        // Has to come before the next line: the macro returns on failure, and an empty optional
        // must not be dereferenced.
        QVERIFY(account.expiresAt.has_value());
        QVERIFY(*account.expiresAt > QDateTime::currentDateTime().addDays(300));
    }

    void wrongLoginReplyWithoutTheListIsEmpty()
    {
        // The panel answers a wrong login with an account object: no "series".
        const XtreamClient client
            = clientFor(profileFor(m_panel->baseUrl(), QStringLiteral("a b"), QStringLiteral("p&w")));
        // The call must come back with an empty list and not throw, since the reply is valid JSON
        // without the expected member.
        QVERIFY(test::await(client.seriesStreams()).isEmpty());
        const boost::json::array requests = m_panel->takeRequests();
        QCOMPARE(requests.size(), 1u);
        QCOMPARE(member(requests.front(), "query"), QStringLiteral("username=a+b&password=p%26w&action=get_series"));
    }

    void redirectsAreFollowedFiveTimes()
    {
        // The fault is part of the server path, which the client keeps in front of
        // "player_api.php", and that is how the panel learns what to do.
        const XtreamClient client = clientFor(demoProfile(m_panel->faultUrl(QStringLiteral("redirect=5"))));
        QCOMPARE(test::await(client.vodCategories()).size(), 6);
        // Five redirects and the final answer make six requests.
        QCOMPARE(m_panel->takeRequests().size(), 6u);
    }

    // A panel behind an https front often answers with a redirect to plain
    // http; that is followed like any other, still at most five times.
    void httpsRedirectToHttpIsFollowed_data()
    {
        QTest::addColumn<int>("redirects");
        QTest::addColumn<QString>("error");
        QTest::newRow("one") << 1 << "";
        QTest::newRow("five") << 5 << "";
        QTest::newRow("six") << 6 << "get_vod_categories network error: Too many redirects";
    }
    void httpsRedirectToHttpIsFollowed()
    {
        QFETCH(int, redirects);
        QFETCH(QString, error);
        // The shared panel is not used here because this test needs one that also speaks TLS.
        test::DemoPanelProcess panel({}, true);
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        // The default configuration belongs to the whole process. The guard puts it back even when
        // a check returns early or an exception leaves the function, so later tests do not inherit
        // the added certificate. It refers to the saved copy, which therefore has to be declared
        // first.
        const auto restore = qScopeGuard([&before] { QSslConfiguration::setDefaultConfiguration(before); });
        QSslConfiguration trusting = before;
        // The panel's certificate is added to the existing ones; without it the TLS handshake
        // would fail before any redirect is seen.
        QVERIFY(trusting.addCaCertificates(panel.certificatePath()));
        QSslConfiguration::setDefaultConfiguration(trusting);

        const QString server = panel.tlsBaseUrl() + QStringLiteral("/fault/redirect=%1").arg(redirects);
        try {
            QCOMPARE(test::await(clientFor(demoProfile(server)).vodCategories()).size(), 6);
            // Catches a row that should have failed but returned its six categories all the same.
            QVERIFY(error.isEmpty());
            // One request for each redirect plus the final one: 2 for one redirect, 6 for five.
            QCOMPARE(panel.takeRequests().size(), static_cast<std::size_t>(redirects + 1));
        } catch (const XtreamException &failure) {
            // If a row that should succeed throws, its empty error text makes this comparison fail
            // and shows the message.
            QCOMPARE(failure.message(), error);
        }
    }

    void failureTexts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<double>("timeScale");
        QTest::addColumn<QString>("expected");

        // The limit of 30 s lasts 30 × 0.002 = 0.06 s here, so it runs out while the panel still
        // holds its answer back. The message names the unscaled 30 s.
        QTest::newRow("account time-out, reported unscaled")
            << "get_account_info"
            << "delay=3" << fastScale << "get_account_info timed out after 30s: 127.0.0.1";
        // Lists have the longer limit of 150 s, 300 ms at this scale. It covers the transfer of
        // the body as well, not just the wait for the reply to begin.
        QTest::newRow("body stalls past the deadline")
            << "get_vod_streams"
            << "stall=3" << fastScale << "get_vod_streams timed out after 150s: 127.0.0.1";
        // The address is given as host and path only. The query is left out because it carries the
        // user name and password.
        QTest::newRow("forbidden") << "get_live_streams"
                                   << "status=403" << 1.0
                                   << "get_live_streams HTTP 403: 127.0.0.1/fault/status=403/player_api.php";
        QTest::newRow("not found") << "get_live_categories"
                                   << "status=404" << 1.0
                                   << "get_live_categories HTTP 404: 127.0.0.1/fault/status=404/player_api.php";
        QTest::newRow("rate limited") << "get_series"
                                      << "ratelimit=1" << 1.0
                                      << "get_series HTTP 429: 127.0.0.1/fault/ratelimit=1/player_api.php";
        QTest::newRow("invalid JSON cut at 120")
            << "get_vod_streams"
            << "body=invalid-json" << 1.0 << "get_vod_streams invalid JSON: " + panelInvalidJson().left(120);
        // The status says success, so it is the failed parsing that reveals the error page, and
        // its first 120 characters go into the message.
        QTest::newRow("HTML page with 200")
            << "get_vod_categories"
            << "body=html" << 1.0 << "get_vod_categories invalid JSON: " + panelHtmlPage.left(120);
    }

    void failureTexts()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        QFETCH(double, timeScale);
        QFETCH(QString, expected);
        const XtreamClient client = clientFor(demoProfile(m_panel->faultUrl(fault)), timeScale);
        try {
            // Going through recordCount lets each row choose the provider call by its action,
            // which is also the first word of the expected message.
            test::await(recordCount(client, action));
            QFAIL("the call should have failed");
        } catch (const XtreamException &error) {
            QCOMPARE(error.message(), expected);
        }
    }

    void invalidJsonExcerptMasksThePassword()
    {
        // With body=invalid-json the panel replaces even a wrong-login reply, so
        // a password that occurs in the body shows how a panel echoing it in a
        // broken reply would be reported.
        const XtreamClient client = clientFor(profileFor(m_panel->faultUrl(QStringLiteral("body=invalid-json")),
            QStringLiteral("demo"), QStringLiteral("mysqli_connect")));
        try {
            test::await(client.vodStreams());
            QFAIL("the call should have failed");
        } catch (const XtreamException &error) {
            // The password is masked before the text is cut. Replacing 14 characters with 3 makes
            // room for 11 more, so the excerpt reaches character 131 of the body and is still 120
            // long. Cutting first would give 109 characters, and could leave the start of a
            // password standing at the cut.
            QCOMPARE(error.message(),
                "get_vod_streams invalid JSON: "
                    + panelInvalidJson().replace(QStringLiteral("mysqli_connect"), "***").left(120));
        }
    }

    // A password too short to be masked readably leaves the excerpt out;
    // from four characters on it is masked in the excerpt.
    void invalidJsonExcerptWithAShortPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("quoted");
        // Each of these passwords occurs in the panel's body. Masking the single "o" would scatter
        // stars through the whole excerpt.
        QTest::newRow("one character") << "o" << false;
        QTest::newRow("two characters") << "on" << false;
        QTest::newRow("three characters") << "con" << false;
        // Matches inside "mysqli_connect" but not in "Connection", because the comparison is
        // case-sensitive.
        QTest::newRow("four characters") << "conn" << true;
    }
    void invalidJsonExcerptWithAShortPassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, quoted);
        const XtreamClient client = clientFor(
            profileFor(m_panel->faultUrl(QStringLiteral("body=invalid-json")), QStringLiteral("demo"), password));
        try {
            test::await(client.vodStreams());
            QFAIL("the call should have failed");
        } catch (const XtreamException &error) {
            // For short passwords the colon goes as well, so the message ends after "invalid
            // JSON".
            const QString expected = quoted ? QStringLiteral("get_vod_streams invalid JSON: ")
                    + panelInvalidJson().replace(password, QStringLiteral("***")).left(120)
                                            : QStringLiteral("get_vod_streams invalid JSON");
            QCOMPARE(error.message(), expected);
        }
    }

    void networkFailuresNameNoCredentials_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fault"); // "" for a closed port
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused connection") << "get_account_info"
                                            << ""
                                            << "Connection refused";
        QTest::newRow("body cut short") << "get_live_categories"
                                        << "truncate=1"
                                        << "Connection closed";
        // One more than the five redirects that are followed.
        QTest::newRow("six redirects") << "get_series"
                                       << "redirect=6"
                                       << "Too many redirects";
    }

    void networkFailuresNameNoCredentials()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        // An empty fault stands for an address where nobody listens. In both cases the login is
        // part of the request's query, so the exact comparison below also proves that it stays out
        // of the message.
        const QString address
            = fault.isEmpty() ? QStringLiteral("http://127.0.0.1:%1").arg(closedPort()) : m_panel->faultUrl(fault);
        try {
            test::await(recordCount(clientFor(demoProfile(address)), action));
            QFAIL("the call should have failed");
        } catch (const XtreamException &error) {
            // The description is Qt's own; what matters is that it names the
            // failure and never the credentials.
            QCOMPARE(error.message(), action + QStringLiteral(" network error: ") + expected);
        }
    }

    void charsets_data()
    {
        QTest::addColumn<QString>("fault");
        // Empty when the reply must decode; otherwise just the beginning of the expected text.
        QTest::addColumn<QString>("error");
        QTest::newRow("declared Latin-1") << "body=latin1"
                                          << "";
        // Without a charset, text/plain is taken as Latin-1, so the same bytes that fail as JSON
        // two rows on are accepted here.
        QTest::newRow("text/plain read as Latin-1") << "body=latin1-textplain"
                                                    << "";
        // The byte E0 is "à" in Latin-1 but begins a three-byte sequence in UTF-8. The offset is
        // left open, as it depends on where the name stands in the body.
        QTest::newRow("JSON without charset is strict UTF-8") << "body=latin1-nocharset"
                                                              << "Invalid UTF-8 byte 0xE0 at offset";
        QTest::newRow("UTF-8 after a byte-order mark") << "body=utf8-bom"
                                                       << "";
        QTest::newRow("charset spelt utf8") << "body=charset-utf8"
                                            << "";
    }

    void charsets()
    {
        QFETCH(QString, fault);
        QFETCH(QString, error);
        const XtreamClient client = clientFor(demoProfile(m_panel->faultUrl(fault)));
        try {
            const QList<XtreamCategory> categories = test::await(client.liveCategories());
            QVERIFY(error.isEmpty());
            // This name ends in the one letter that a wrong charset would spoil: a single byte in
            // Latin-1, two in UTF-8.
            QCOMPARE(categories.at(2).name, QStringLiteral("News e Attualit\u00e0"));
        } catch (const charset::DecodingError &failure) {
            // The emptiness test is needed because every text starts with an empty string; without
            // it, a row that should decode would pass even when it throws.
            QVERIFY2(!error.isEmpty() && QString::fromUtf8(failure.what()).startsWith(error), failure.what());
        }
    }

    void exceptionTextIsTheMessageAlone()
    {
        // The non-ASCII letter shows that what() gives the message as UTF-8, with nothing added
        // before or after it.
        const XtreamException error(QStringLiteral("get_series HTTP 404: h\u00f6st/player_api.php"));
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
};

} // namespace korvu

// Runs the tests under a QCoreApplication: the network calls need an event loop, but no display.
QTEST_GUILESS_MAIN(korvu::XtreamClientTest)
#include "test_xtream_client.moc"
