/*
 * Runs the client against a demo panel in its own process, over real HTTP, and checks both the
 * data it returns and the requests it sent. The panel is started and the channel list loaded once;
 * each test then makes short-lived clients with the same login. The panel logs its requests until
 * they are taken, so a test reads the log once and gets what was asked since the last reading. The
 * log and the process-wide guide cache are emptied before each test function and data row.
 */
#include "domain/xtream_client.h"
#include "platform/http_get.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace korvu;
using namespace std::chrono_literals;

namespace {

// The demo panel numbers movies from 100001 and series from 400001; the
// position in the catalogue picks the answer shape (position % 4).
constexpr qint64 firstMovieId = 100001;
constexpr qint64 firstSeriesId = 400001;

// Follows a dotted path such as "info.plot" one object at a time. A missing member, or a list
// where an object is expected, gives an empty string, so callers check for emptiness before
// comparing.
QString memberPath(const json::Value &root, const QString &path)
{
    const json::Value *value = &root;
    for (const QString &key : path.split(u'.')) {
        if (!value->is_object())
            return QString();
        value = value->get_object().if_contains(key.toStdString());
        if (!value)
            return QString();
    }
    return json::textForm(*value);
}

} // namespace

class XtreamClientGuideTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::DemoPanelProcess> m_panel;
    // Clients get the address of this manager, so they all share it and it has to outlive their
    // calls.
    QNetworkAccessManager m_network;

    // The server address varies so that a test can point at a faulty variant of the panel, and the
    // clock varies so that time-outs can run faster. The login stays the same, and the cache key
    // checked further down is built from it.
    XtreamClient clientFor(const QString &server, std::shared_ptr<const Clock> clock = std::make_shared<Clock>())
    {
        XtreamProfile profile;
        profile.serverUrl = server;
        profile.username = QStringLiteral("demo");
        profile.password = QStringLiteral("demo-pass");
        return XtreamClient(profile, &m_network, std::move(clock));
    }

    // Makes a new client on each call. What one call leaves for the next therefore lives in the
    // shared guide cache, not in a client.
    XtreamClient client() { return clientFor(m_panel->baseUrl()); }

    // The panel's answer as sent, read without the client's readers.
    json::Value rawAnswer(const QString &action, const QString &idKey, qint64 id)
    {
        const QUrl url = client().apiUri(action, { { idKey, QString::number(id) } });
        const http::GetReply reply = test::await(http::get(&m_network, http::GetRequest { url, {}, 10s }));
        // Takes this request out of the log; otherwise the caller would count "get_vod_info"
        // twice, once from here and once from the client.
        m_panel->takeRequests();
        return json::parse(reply.body.toStdString());
    }

    // "action" of every JSON request and "xmltv" for every guide document, in order.
    QStringList requestedActions()
    {
        // Reading empties the log, so a second call in the same test lists only what came after
        // the first.
        QStringList actions;
        for (const auto &request : m_panel->takeRequests()) {
            const QString path = json::textForm(request.at("path"));
            const QUrlQuery query(json::textForm(request.at("query")));
            if (path.endsWith(QLatin1String("/xmltv.php")))
                actions.append(QStringLiteral("xmltv"));
            else
                actions.append(query.queryItemValue(QStringLiteral("action")));
        }
        return actions;
    }

    QList<LiveChannel> m_channels;

    LiveChannel channel(qint64 id) const
    {
        const auto found = std::find_if(
            m_channels.cbegin(), m_channels.cend(), [id](const LiveChannel &channel) { return channel.id == id; });
        // An unknown id gives a default channel instead of a failure, so a wrong id in a test
        // shows up later as a missing guide.
        return found != m_channels.cend() ? *found : LiveChannel {};
    }

    QList<LiveChannel> channels(std::initializer_list<qint64> ids) const
    {
        QList<LiveChannel> result;
        for (qint64 id : ids)
            result.append(channel(id));
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The panel has to run before the channels are asked for, because client() takes its
        // address from it. The request for the channel list stays in the log until init() clears
        // it before the first test.
        m_panel = std::make_unique<test::DemoPanelProcess>();
        m_channels = test::await(client().liveStreams());
    }

    void init()
    {
        XmlTvGuideCache::shared().clear();
        m_panel->takeRequests();
    }

    void cleanupTestCase() { m_panel.reset(); }

    void readsMovieDetailOfEveryShape_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("plotPath");
        QTest::addColumn<bool>("base64");
        QTest::addColumn<bool>("genreList");

        // Each row names where the panel puts the plot for that shape and whether it is encoded.
        // In the last shape "info" is a list, so the plot can come only from "movie_data".
        QTest::newRow("info plot base64") << 0LL << "info.plot" << true << false;
        QTest::newRow("info plot plain, genre list") << 1LL << "info.plot" << false << true;
        QTest::newRow("movie_data description") << 2LL << "movie_data.description" << false << false;
        QTest::newRow("info a list, movie_data plot") << 3LL << "movie_data.plot" << true << false;
    }

    void readsMovieDetailOfEveryShape()
    {
        QFETCH(qint64, position);
        QFETCH(QString, plotPath);
        QFETCH(bool, base64);
        QFETCH(bool, genreList);
        VodMovie movie;
        movie.id = firstMovieId + position;
        const QString sent
            = memberPath(rawAnswer(QStringLiteral("get_vod_info"), QStringLiteral("vod_id"), movie.id), plotPath);
        // Guards against a wrong path: an empty text on both sides would make the comparison below
        // pass without testing anything.
        QVERIFY(!sent.isEmpty());

        const VodDetailData detail = test::await(client().vodDetail(movie));
        QCOMPARE(requestedActions(), QStringList { "get_vod_info" });
        QCOMPARE(detail.plot, (base64 ? QString::fromUtf8(QByteArray::fromBase64(sent.toLatin1())) : sent).trimmed());
        QVERIFY(!detail.genre.isEmpty());
        // A genre sent as a list arrives as bracketed text with its entries split by a comma and a
        // blank; the other shapes must not look like that.
        QCOMPARE(detail.genre.startsWith(u'[') && detail.genre.contains(QLatin1String(", ")), genreList);
    }

    void readsSeriesEpisodesOfEveryShape_data()
    {
        QTest::addColumn<qint64>("position");
        for (qint64 position = 0; position < 4; ++position)
            QTest::addRow("shape %lld", position) << position;
    }

    void readsSeriesEpisodesOfEveryShape()
    {
        QFETCH(qint64, position);
        SeriesShow series;
        series.id = firstSeriesId + position;
        const SeriesDetailData detail = test::await(client().seriesDetail(series));
        QCOMPARE(requestedActions(), QStringList { "get_series_info" });
        QVERIFY(detail.plot.contains(u' ')); // prose, not Base64
        QVERIFY(detail.episodes.size() >= 6);
        // Lower than any real episode, since seasons start at 1, so the first comparison in the
        // loop holds.
        std::pair<qint64, qint64> previous { 0, 0 };
        for (const SeriesEpisode &episode : detail.episodes) {
            // The panel derives episode ids from position, season and number.
            QCOMPARE(episode.id, 1000000 + position * 100 + episode.season * 20 + episode.episodeNum);
            QVERIFY(episode.season >= 1);
            // Pairs compare by season first, so season 2 episode 1 follows season 1 episode 9. The
            // strict comparison also rules out duplicates.
            QVERIFY(std::pair(episode.season, episode.episodeNum) > previous);
            previous = { episode.season, episode.episodeNum };
        }
    }

    void shortGuideIsDecodedAndCoversNow_data()
    {
        QTest::addColumn<qint64>("channelId");
        QTest::newRow("formatted times") << 1LL;
        QTest::newRow("timestamps only") << 2LL;
    }

    void shortGuideIsDecodedAndCoversNow()
    {
        QFETCH(qint64, channelId);
        const QList<EpgProgramme> programmes = test::await(client().shortEpg(channel(channelId)));
        const auto requests = m_panel->takeRequests();
        QCOMPARE(requests.size(), std::size_t(1));
        const QUrlQuery query(json::textForm(requests.at(0).at("query")));
        QCOMPARE(query.queryItemValue(QStringLiteral("action")), QStringLiteral("get_short_epg"));
        QCOMPARE(query.queryItemValue(QStringLiteral("stream_id")), QString::number(channelId));
        QCOMPARE(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("1000"));

        const QDateTime now = QDateTime::currentDateTime();
        // The end is exclusive: at the moment one programme stops and the next starts, only the
        // next one covers the current time.
        QVERIFY(std::any_of(programmes.cbegin(), programmes.cend(), [&now](const EpgProgramme &programme) {
            return programme.start && programme.end && *programme.start <= now && now < *programme.end;
        }));
        // The panel sends Base64 titles, which never hold a blank.
        QVERIFY(std::any_of(programmes.cbegin(), programmes.cend(),
            [](const EpgProgramme &programme) { return programme.title.contains(u' '); }));
    }

    void simpleGuideAsksTheSecondActionOnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("channelId");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("programmes");

        const QStringList both { "get_simple_data_table", "get_simple_date_table" };
        // The two action names differ by one letter, "data" and "date". The second is asked only
        // if the first fails or brings no programmes.
        QTest::newRow("first action answers") << "" << 1LL << QStringList { "get_simple_data_table" } << true;
        QTest::newRow("first action empty") << "" << 13LL << both << true;
        // The fault is limited to one action, so the second still answers. Without such a limit,
        // as in the last row, both fail, and the result is an empty list, not an exception.
        QTest::newRow("first action fails") << "status=503,action=get_simple_data_table" << 1LL << both << true;
        QTest::newRow("no guide anywhere") << "" << 19LL << both << false;
        QTest::newRow("both fail, no error") << "body=html" << 1LL << both << false;
    }

    void simpleGuideAsksTheSecondActionOnlyWhenNeeded()
    {
        QFETCH(QString, fault);
        QFETCH(qint64, channelId);
        QFETCH(QStringList, actions);
        QFETCH(bool, programmes);
        const XtreamClient simple = clientFor(fault.isEmpty() ? m_panel->baseUrl() : m_panel->faultUrl(fault));
        const QList<EpgProgramme> guide = test::await(simple.simpleEpg(channel(channelId)));
        QCOMPARE(requestedActions(), actions);
        QCOMPARE(!guide.isEmpty(), programmes);
    }

    void xmlTvGuideIsDownloadedOncePerLogin()
    {
        // The byte count may be any positive number, since only the fact of a download matters;
        // five is the number of channels asked for, of which three are mapped.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(R"(^\[korvu:epg\] xmltv bytes=[1-9][0-9]* channels=5$)"));
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv channelNames=36 mapped=3");
        // Rai 1 by epg id, Città TV by name, Euronews by stream id; Eurosport 2
        // is ambiguous and Tennis Channel has no guide channel.
        const ChannelProgrammes first = test::await(client().xmlTvEpgForChannels(channels({ 1, 10, 15, 19, 24 })));
        QCOMPARE(QSet<qint64>(first.keyBegin(), first.keyEnd()), (QSet<qint64> { 1, 10, 24 }));

        const ChannelProgrammes second = test::await(client().xmlTvEpgForChannels(channels({ 13, 22 })));
        // Covers both calls: the second used another client and other channels, yet the log holds
        // one download.
        QCOMPARE(requestedActions(), QStringList { "xmltv" });
        QCOMPARE(QSet<qint64>(second.keyBegin(), second.keyEnd()), (QSet<qint64> { 13, 22 }));

        const QDateTime now = QDateTime::currentDateTime();
        for (const auto &programmes : { first.value(1), second.value(13), second.value(22) }) {
            QVERIFY(!programmes.isEmpty() && programmes.size() <= 240);
            // The current time is read after the guide was selected, so the window really began
            // slightly earlier than computed here. The 60 seconds allow for that; at the far end a
            // later clock only loosens the check.
            QVERIFY(*programmes.first().end > now.addDays(-14).addSecs(-60));
            QVERIFY(*programmes.last().start < now.addDays(1));
            QVERIFY(std::is_sorted(programmes.cbegin(), programmes.cend(),
                [](const auto &a, const auto &b) { return *a.start < *b.start; }));
        }
        // A 14-day archive reaches further back than the 7 days every channel gets.
        QVERIFY(*second.value(13).first().start < now.addDays(-8));
        // This channel gets just the 7 days, so even its first programme must end after that
        // point, again with a minute to spare.
        QVERIFY(*second.value(22).first().end > now.addDays(-7).addSecs(-60));

        XmlTvGuideCache::shared().clear();
        QVERIFY(!test::await(client().xmlTvEpgForChannels(channels({ 1 }))).isEmpty());
        QCOMPARE(requestedActions(), QStringList { "xmltv" });
    }

    void concurrentGuideRequestsShareOneDownload()
    {
        // Both calls start at once; the second waits for the first one's download.
        auto first = client().xmlTvEpgForChannels(channels({ 1 }));
        // Each temporary client is gone at the end of its statement while its call is still
        // pending, so a call must not depend on the client object it was started from.
        auto second = client().xmlTvEpgForChannels(channels({ 22 }));
        QCOMPARE(test::await(std::move(first)).keys(), QList<qint64> { 1 });
        QCOMPARE(test::await(std::move(second)).keys(), QList<qint64> { 22 });
        QCOMPARE(requestedActions(), QStringList { "xmltv" });
    }

    void xmlTvFailuresNameTheGuide_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");

        QTest::newRow("status") << "status=500,action=xmltv"
                                << "^xmltv HTTP 500: 127\\.0\\.0\\.1/fault/.*/xmltv\\.php$";
        // At a hundredth of the length, 120 seconds pass in 1.2 seconds of real time. The message
        // still has to name the full 120.
        QTest::newRow("time-out") << "delay=5,action=xmltv"
                                  << "^xmltv timed out after 120s: 127\\.0\\.0\\.1$";
    }

    void xmlTvFailuresNameTheGuide()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // Time-outs run at a hundredth of their length.
        const auto clock = std::make_shared<ManualClock>(QDateTime::currentDateTime(), 0.01);
        const XtreamClient failing = clientFor(m_panel->faultUrl(fault), clock);
        try {
            test::await(failing.xmlTvEpgForChannels(channels({ 1 })));
            // Reached only if the await returned normally; without it a download that wrongly
            // succeeds would pass the test unnoticed.
            QFAIL("the download did not fail");
        } catch (const XtreamException &error) {
            QVERIFY2(QRegularExpression(message).match(error.message()).hasMatch(), qPrintable(error.message()));
            // Error texts can end up in logs or on screen, so the password from clientFor() must
            // not appear in them.
            QVERIFY(!error.message().contains(QLatin1String("demo-pass")));
        }
        // Nothing was stored: the next call downloads again.
        QVERIFY(!XmlTvGuideCache::shared().document(failing.profile().baseUrl() + QStringLiteral("|demo")));
    }

    // A guide served as XML without a charset is read as its declaration says
    // (UTF-8): the channel known only by the display name "CITTÀ TV" matches,
    // and every title reads as it does from the normal reply.
    void xmlTvWithoutCharsetFollowsItsDeclaration()
    {
        const QList<LiveChannel> wanted = channels({ 1, 10 });
        const ChannelProgrammes declared = test::await(client().xmlTvEpgForChannels(wanted));
        // The fault address is a different base address and so a different cache key; the document
        // stored by the first call is not reused and this client has to read its own reply.
        const XtreamClient plainXml = clientFor(m_panel->faultUrl(QStringLiteral("body=xml-nocharset,action=xmltv")));
        const ChannelProgrammes undeclared = test::await(plainXml.xmlTvEpgForChannels(wanted));
        QVERIFY(!undeclared.value(10).isEmpty());
        // Both replies must map the same channels before titles are compared one by one. The sizes
        // are checked first, so the index stays valid in both lists.
        QCOMPARE(undeclared.keys(), declared.keys());
        for (const qint64 id : declared.keys()) {
            QCOMPARE(undeclared.value(id).size(), declared.value(id).size());
            for (qsizetype i = 0; i < declared.value(id).size(); ++i)
                QCOMPARE(undeclared.value(id).at(i).title, declared.value(id).at(i).title);
        }
    }

    void noChannelsMeansNoDownload()
    {
        // With no channels there is nothing to match, so the call ends with an empty result before
        // any request is sent, although the cache is empty at this point.
        QVERIFY(test::await(client().xmlTvEpgForChannels({})).isEmpty());
        QVERIFY(requestedActions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(XtreamClientGuideTest)
#include "test_xtream_client_guide.moc"
