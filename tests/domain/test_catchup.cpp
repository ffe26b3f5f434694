/*
 * Checks three decisions about replaying a past programme: whether the channel and programme allow
 * it, which candidate URLs are built and in what order, and how those URLs are re-sorted for
 * playback. The current time goes in as an argument, so results depend on the fixed instants here
 * and not on the machine's clock. The zone does matter, because timeshift paths carry a local
 * clock time, so initTestCase has to set it before any row is built. Each _data function fills the
 * table that the function of the same name reads row by row.
 */
#include "domain/catchup.h"

#include <QTest>
#include <ctime>

using namespace korvu;

namespace {

// Sixteen hours after start, so a one-hour programme from start is over and well inside the
// archive windows used here. The two epoch values return in the expected URLs as lutc (now) and
// utc (start).
const QDateTime now(QDate(2024, 5, 2), QTime(12, 0), Qt::UTC); // 1714651200
const QDateTime start(QDate(2024, 5, 1), QTime(20, 0), Qt::UTC); // 1714593600

// Zero days means that no archive length is given; the xtream rows below show that seven days then
// apply. The id 42 is the last path segment of the expected timeshift URLs.
LiveChannel channelWith(const QString &mode, qint64 days, const QString &source = {}, const QString &direct = {})
{
    LiveChannel channel;
    channel.id = 42;
    channel.catchup = mode;
    channel.catchupDays = days;
    channel.catchupSource = source;
    channel.directSource = direct;
    return channel;
}

// A channel as the provider's list reply describes it.
LiveChannel channelFromProvider(const char *jsonText)
{
    return LiveChannel::fromJson(json::parse(jsonText).as_object());
}

// Zero seconds gives an end equal to the start, which the replay rows use as an edge case.
EpgProgramme programme(const QDateTime &from, qint64 seconds)
{
    return EpgProgramme { QStringLiteral("News"), QString(), from, from.addSecs(seconds) };
}

// The blank and the colon make the percent-encoded path (a%20b/p%3Aw) differ from the plain one,
// so the tests can tell both candidates apart. The server URL ends in a slash that must not appear
// doubled in the results.
XtreamProfile profile(const QString &container = QStringLiteral("m3u8"))
{
    XtreamProfile result;
    result.serverUrl = QStringLiteral("http://host:8080/");
    result.username = QStringLiteral("a b");
    result.password = QStringLiteral("p:w");
    result.liveContainer = container;
    return result;
}

// Handed to buildStreamUrls as a callback. Its credentials u/p differ from the profile's, so an
// expected URL shows whether it came from this callback or was put together from the profile.
QString liveUrl(const LiveChannel &channel)
{
    return QStringLiteral("http://host:8080/live/u/p/%1.m3u8").arg(channel.id);
}

// The start's local clock in Rome (summer time, two hours past UTC).
const QString encodedTimeshift = QStringLiteral("http://host:8080/timeshift/a%20b/p%3Aw/60/2024-05-01%3A22-00/42");
// The same path without percent-encoding. The 60 is the length in minutes, from 3600 seconds.
const QString plainTimeshift = QStringLiteral("http://host:8080/timeshift/a b/p:w/60/2024-05-01:22-00/42");
// The parameters follow a question mark because the live URL has no query of its own; a URL that
// already has one gets an ampersand instead.
const QString queryForm = QStringLiteral("http://host:8080/live/u/p/42.m3u8?utc=1714593600&lutc=1714651200");

} // namespace

class TestCatchup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The user's zone, with summer time, whatever zone the test runs in.
    void initTestCase()
    {
        // tzset makes the C library read TZ again. Without it a zone cached earlier could stay in
        // force, and the expected clock times, such as 22-00 for 20:00 UTC, would not hold.
        qputenv("TZ", "Europe/Rome");
        tzset();
    }

    // hasCatchup depends on the channel alone, while replayable also needs a finished programme
    // inside the archive window. A row with true and then false is a channel with an archive whose
    // programme cannot be replayed.
    void decidesReplay_data()
    {
        QTest::addColumn<LiveChannel>("channel");
        QTest::addColumn<EpgProgramme>("programme");
        QTest::addColumn<bool>("hasCatchup");
        QTest::addColumn<bool>("replayable");

        const EpgProgramme finished = programme(start, 3600);
        QTest::newRow("no catch-up at all") << channelWith({}, 0) << finished << false << false;
        QTest::newRow("unknown mode") << channelWith(QStringLiteral("1"), 0) << finished << false << false;
        // A source of blanks still marks the channel as having catch-up, even with an empty mode.
        // It yields no template URL, as the blank template row of the next test shows.
        QTest::newRow("blank template counts") << channelWith({}, 0, QStringLiteral("   ")) << finished << true << true;
        QTest::newRow("mode with blanks and case")
            << channelWith(QStringLiteral(" Shift "), 0) << finished << true << true;
        // The window reaches back to now minus seven days, 2024-04-25 12:00 UTC. A start one
        // second later is inside, and the next row, exactly on the limit, is outside.
        QTest::newRow("xtream, default 7 days, inside")
            << channelWith(QStringLiteral("xtream"), 0) << programme(now.addDays(-7).addSecs(1), 60) << true << true;
        QTest::newRow("xtream, started exactly at the limit")
            << channelWith(QStringLiteral("xtream"), 0) << programme(now.addDays(-7), 60) << true << false;
        QTest::newRow("3 days, started 4 days ago")
            << channelWith(QStringLiteral("xtream"), 3) << programme(now.addDays(-4), 60) << true << false;
        QTest::newRow("3 days, started 2 days ago")
            << channelWith(QStringLiteral("xtream"), 3) << programme(now.addDays(-2), 60) << true << true;
        // Runs from one minute before now to one minute after it. Only a programme whose end is
        // not later than now counts, so the next row, ending exactly now, passes.
        QTest::newRow("still running") << channelWith(QStringLiteral("xtream"), 0) << programme(now.addSecs(-60), 120)
                                       << true << false;
        QTest::newRow("ends exactly now")
            << channelWith(QStringLiteral("xtream"), 0) << programme(now.addSecs(-60), 60) << true << true;
        // Without an end there is no duration to request, so the programme is refused although the
        // channel has catch-up.
        QTest::newRow("no end") << channelWith(QStringLiteral("xtream"), 0)
                                << EpgProgramme { QStringLiteral("x"), {}, start, std::nullopt } << true << false;
        QTest::newRow("end equals start")
            << channelWith(QStringLiteral("xtream"), 0) << programme(start, 0) << true << false;
        // A provider's absurd archive length must not overflow the window.
        for (const char *days : { "200000000000", "9223372036854775807" }) {
            // 200000000000 days are about 1.7e16 seconds, which fit in 64 bits, but the same span
            // in milliseconds does not. The second value is the 64-bit maximum and overflows as
            // soon as it is turned into seconds. Going through the provider's JSON covers the
            // parsing of such lengths too.
            const QByteArray reply
                = QByteArray(R"({"stream_id":42,"tv_archive":1,"tv_archive_duration":)") + days + "}";
            QTest::addRow("provider archive of %s days, an hour ago", days)
                << channelFromProvider(reply.constData()) << programme(now.addSecs(-3600), 1800) << true << true;
        }
    }

    void decidesReplay()
    {
        QFETCH(LiveChannel, channel);
        QFETCH(EpgProgramme, programme);
        QFETCH(bool, hasCatchup);
        QFETCH(bool, replayable);
        QCOMPARE(Catchup::channelHasCatchup(channel), hasCatchup);
        QCOMPARE(Catchup::canReplayProgramme(channel, programme, now), replayable);
        // The builder must apply the same rule as canReplayProgramme by itself: an empty list
        // exactly when replay is refused.
        QCOMPARE(Catchup::buildStreamUrls(profile(), channel, programme, liveUrl, now).isEmpty(), !replayable);
    }

    void buildsCandidatesInOrder_data()
    {
        QTest::addColumn<LiveChannel>("channel");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("urls");

        // The profile's container comes first and the other one follows as a fallback. Within each
        // container the encoded path precedes the plain one.
        const QStringList timeshiftM3u8 = { encodedTimeshift + ".m3u8", plainTimeshift + ".m3u8",
            encodedTimeshift + ".ts", plainTimeshift + ".ts" };
        // The second form adds the length in seconds, unlike the timeshift path, which counts
        // minutes.
        const QStringList queries = { queryForm, queryForm + "&duration=3600" };

        QTest::newRow("xtream with days: timeshift only")
            << channelWith(QStringLiteral("xtream"), 5) << "m3u8" << timeshiftM3u8;
        QTest::newRow("ts container first") << channelWith(QStringLiteral("xtream"), 0) << "ts"
                                            << QStringList { encodedTimeshift + ".ts", plainTimeshift + ".ts",
                                                   encodedTimeshift + ".m3u8", plainTimeshift + ".m3u8" };
        // The mode decides the kinds of URL: shift with no archive days gives only the query
        // forms, flussonic with days gives timeshift and then queries, and xtream gives timeshift
        // alone.
        QTest::newRow("shift without days: queries only")
            << channelWith(QStringLiteral("shift"), 0) << "m3u8" << queries;
        QTest::newRow("flussonic with days: timeshift then queries")
            << channelWith(QStringLiteral("flussonic"), 5) << "m3u8" << timeshiftM3u8 + queries;
        QTest::newRow("blank template alone: timeshift")
            << channelWith({}, 0, QStringLiteral("  ")) << "m3u8" << timeshiftM3u8;
        // The direct source takes the place of the live URL as the base of the queries, after its
        // outer blanks are trimmed.
        QTest::newRow("direct source with query gets ampersand")
            << channelWith(QStringLiteral("append"), 0, {}, QStringLiteral(" http://cdn/x.ts?token=1 ")) << "m3u8"
            << QStringList { "http://cdn/x.ts?token=1&utc=1714593600&lutc=1714651200",
                   "http://cdn/x.ts?token=1&utc=1714593600&lutc=1714651200&duration=3600" };
        // Names match in any case, with or without a leading dollar sign, and with blanks inside
        // the braces. {end} is 1714593600 + 3600 = 1714597200, and {offset} gives the same value
        // as {utc}. Unknown names such as {Y} and ${x} stay as they are.
        QTest::newRow("template first, placeholders replaced")
            << channelWith(QStringLiteral("default"), 0,
                   QStringLiteral(" http://arc/{utc}/${UTC}/{ lutc }/{duration-minutes}/${end}/{Y}/${x}?o={offset} "))
            << "m3u8"
            << QStringList { "http://arc/1714593600/1714593600/1714651200/60/1714597200/{Y}/${x}?o=1714593600" }
                + queries;
        // The template equals the first query form, so without removal of duplicates the list
        // would hold three URLs instead of two.
        QTest::newRow("duplicate template dropped")
            << channelWith(QStringLiteral("shift"), 0, queryForm) << "m3u8" << queries;
    }

    void buildsCandidatesInOrder()
    {
        QFETCH(LiveChannel, channel);
        QFETCH(QString, container);
        QFETCH(QStringList, urls);
        QCOMPARE(Catchup::buildStreamUrls(profile(container), channel, programme(start, 3600), liveUrl, now), urls);
    }

    void roundsDurationUp_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("templateMinutes");

        // 5401 / 60 is a little over 90 and becomes 91, so the last second is not cut off.
        // Rounding up also keeps a 30-second programme from asking for 0 minutes.
        QTest::newRow("90 min 1 s") << 5401LL << "91"
                                    << "91";
        QTest::newRow("exactly 90 min") << 5400LL << "90"
                                        << "90";
        QTest::newRow("30 s") << 30LL << "1"
                              << "1";
    }

    void roundsDurationUp()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, minutes);
        QFETCH(QString, templateMinutes);
        const auto urls = Catchup::buildStreamUrls(profile(),
            channelWith(QStringLiteral("xtream"), 0, QStringLiteral("m={duration-minutes}")), programme(start, seconds),
            liveUrl, now);
        // One template URL and then four timeshift URLs. Index 2 is the plain m3u8 path, after the
        // template at 0 and the encoded m3u8 path at 1.
        QCOMPARE(urls.size(), 5);
        QCOMPARE(urls.at(0), QStringLiteral("m=") + templateMinutes);
        QCOMPARE(
            urls.at(2), QStringLiteral("http://host:8080/timeshift/a b/p:w/%1/2024-05-01:22-00/42.m3u8").arg(minutes));
    }

    // The timeshift start is the local clock of the instant, whatever zone
    // the date-time is given in.
    void formatsStartOnTheLocalClock_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("text");
        QTest::newRow("local") << QDateTime(QDate(2024, 5, 1), QTime(8, 5), Qt::LocalTime) << "2024-05-01:08-05";
        // Rome is one hour ahead of UTC in winter and two in summer, so 15:30 UTC becomes 16-30
        // here and 17-30 in the July row.
        QTest::newRow("UTC, winter") << QDateTime(QDate(2024, 12, 14), QTime(15, 30), Qt::UTC) << "2024-12-14:16-30";
        QTest::newRow("UTC, summer") << QDateTime(QDate(2024, 7, 1), QTime(15, 30), Qt::UTC) << "2024-07-01:17-30";
        QTest::newRow("UTC, across midnight")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 30), Qt::UTC) << "2025-01-01:00-30";
        // 15:30 at one hour behind UTC is 16:30 UTC, which is 17:30 in Rome.
        QTest::newRow("offset") << QDateTime(QDate(2024, 12, 14), QTime(15, 30), Qt::OffsetFromUTC, -3600)
                                << "2024-12-14:17-30";
    }
    void formatsStartOnTheLocalClock()
    {
        QFETCH(QDateTime, start);
        QFETCH(QString, text);
        // Taking now as one day after each row's own start keeps the programme finished and inside
        // the seven-day window, whatever its date.
        const auto urls = Catchup::buildStreamUrls(
            profile(), channelWith(QStringLiteral("xtream"), 0), programme(start, 60), liveUrl, start.addDays(1));
        // Index 1 is the plain m3u8 path, where the colon is readable. value() returns an empty
        // string for a missing index, so an empty list fails the check instead of reading out of
        // bounds.
        QVERIFY2(urls.value(1).contains(QStringLiteral("/1/%1/42.m3u8").arg(text)), qPrintable(urls.value(1)));
    }

    void sortsForPlatform_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("sorted");

        // The extension is matched in any case and ahead of a query or fragment, so d.TS#f counts
        // as ts and x.M3U8?q=1 as m3u8. Length decides only within a group.
        QTest::newRow("ts before unknown before m3u8, shorter first")
            << QStringList { "http://h/a.m3u8", "http://h/long/b.ts", "http://h/c.mp4", "http://h/b.ts",
                   "http://h/x.M3U8?q=1", "http://h/d.TS#f" }
            << QStringList { "http://h/b.ts", "http://h/d.TS#f", "http://h/long/b.ts", "http://h/c.mp4",
                   "http://h/a.m3u8", "http://h/x.M3U8?q=1" };
        // Both .m3u8x and .tsx count as unknown, so the shorter of the two comes first, behind the
        // real .ts.
        QTest::newRow("extension must end the path") << QStringList { "http://h/a.m3u8x", "http://h/a.tsx",
            "http://h/z.ts" } << QStringList { "http://h/z.ts", "http://h/a.tsx", "http://h/a.m3u8x" };
        QTest::newRow("stable for equal keys")
            << QStringList { "http://h/2.ts", "http://h/1.ts" } << QStringList { "http://h/2.ts", "http://h/1.ts" };
    }

    void sortsForPlatform()
    {
        QFETCH(QStringList, urls);
        QFETCH(QStringList, sorted);
        Catchup::sortCatchupUrlsForPlatform(urls);
        QCOMPARE(urls, sorted);
    }

    void builtM3u8ProfileSortsTsFirst()
    {
        auto urls = Catchup::buildStreamUrls(
            profile(), channelWith(QStringLiteral("flussonic"), 5), programme(start, 3600), liveUrl, now);
        QVERIFY(urls.first().endsWith(QLatin1String(".m3u8")));
        Catchup::sortCatchupUrlsForPlatform(urls);
        // The query forms carry .m3u8 before their parameters, so endsWith would miss them;
        // contains finds the first HLS URL of either kind.
        const auto firstHls = std::find_if(
            urls.cbegin(), urls.cend(), [](const QString &url) { return url.contains(QLatin1String(".m3u8")); });
        // all_of is true for an empty range, so it would also pass if an HLS URL came first. The
        // none_of check below catches that, because the built list does contain .ts URLs.
        QVERIFY(std::all_of(
            urls.cbegin(), firstHls, [](const QString &url) { return url.endsWith(QLatin1String(".ts")); }));
        QVERIFY(
            std::none_of(firstHls, urls.cend(), [](const QString &url) { return url.endsWith(QLatin1String(".ts")); }));
    }
};

QTEST_GUILESS_MAIN(TestCatchup)
#include "test_catchup.moc"
