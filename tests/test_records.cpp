/*
 * Pins down how loosely typed JSON becomes typed records. The first tests cover the helpers that
 * turn JSON values into text and integers; the later ones feed small literal documents to the
 * fromJson functions of profiles, channels, movies, shows, categories and account data, then check
 * defaults, alternative keys and limits. Round trips through toJson show that a written record is
 * read back equal. Everything works on values in memory, so no test depends on another.
 */
#include "domain/catalog_records.h"
#include "domain/xtream_profile.h"

#include <QTest>

using namespace korvu;

namespace {
json::Object object(const char *text)
{
    return json::parse(text).as_object();
}
} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textForm_data()
    {
        QTest::addColumn<QString>("jsonText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "42"
                                 << "42";
        // A real keeps its fraction even when it is zero, so 42.0 and the integer 42 stay
        // different texts.
        QTest::newRow("integral real") << "42.0"
                                       << "42.0";
        QTest::newRow("real") << "7.25"
                              << "7.25";
        QTest::newRow("shortest real") << "0.1"
                                       << "0.1";
        QTest::newRow("big real") << "1e21"
                                  << "1e+21";
        QTest::newRow("true") << "true"
                              << "true";
        QTest::newRow("text") << "\"abc\""
                              << "abc";
        // Items use the same rules inside brackets: strings lose their quotes and 1.0 stays 1.0.
        QTest::newRow("list") << "[\"Drama\", 2, 1.0]"
                              << "[Drama, 2, 1.0]";
        QTest::newRow("negative") << "-7"
                                  << "-7";
    }
    void textForm()
    {
        QFETCH(QString, jsonText);
        QFETCH(QString, expected);
        QCOMPARE(json::textForm(json::parse(jsonText.toStdString())), expected);
    }

    void serializeKeepsRealsAndOrder()
    {
        // The keys are not in alphabetical order, so a container that sorted them would change the
        // text, and 42.0 would shrink to 42 if reals were shortened.
        const auto value = json::parse(R"({"b":42.0,"a":[1,2.5],"c":"x"})");
        QCOMPARE(QString::fromStdString(json::serialize(value)), QStringLiteral(R"({"b":42.0,"a":[1,2.5],"c":"x"})"));
    }

    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("valid");
        // Leading zeros do not mean octal, which would read 0012 as 10.
        QTest::newRow("leading zeros") << "0012" << qint64(12) << true;
        QTest::newRow("blanks and sign") << " -5 " << qint64(-5) << true;
        QTest::newRow("plus") << "+9" << qint64(9) << true;
        QTest::newRow("real") << "12.5" << qint64(0) << false;
        QTest::newRow("integral real") << "12.0" << qint64(0) << false;
        QTest::newRow("letters") << "abc" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("sign only") << "-" << qint64(0) << false;
        QTest::newRow("overflow") << "99999999999999999999" << qint64(0) << false;
        // The largest number of 18 digits fits a signed 64-bit integer. With 19 digits length no
        // longer decides: the next two rows differ by one, and only the first fits.
        QTest::newRow("eighteen digits") << "999999999999999999" << qint64(999999999999999999) << true;
        QTest::newRow("largest") << "9223372036854775807" << qint64(9223372036854775807) << true;
        QTest::newRow("just over the largest") << "9223372036854775808" << qint64(0) << false;
        // Unicode classes this character as the digit 7, so a check by Unicode category would
        // accept it; here it is refused.
        QTest::newRow("full-width digit") << "\uFF17" << qint64(0) << false;
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QFETCH(bool, valid);
        // A member read as an integer follows the same rule, whichever way
        // its text is read.
        json::Object object;
        object["n"] = json::toJsonString(text);
        for (const auto parsed : { json::parseInteger(text), json::integerOf(object, "n") }) {
            QCOMPARE(parsed.has_value(), valid);
            // An empty optional must not be dereferenced, and in invalid rows the expected 0 is
            // only a filler.
            if (valid)
                QCOMPARE(*parsed, expected);
        }
    }

    void normalizeBaseUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks and slashes") << "  example-host:8080//  "
                                            << "http://example-host:8080";
        // An empty address stays empty and does not become a bare scheme, so it can still be
        // recognised as missing.
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("upper-case scheme kept") << "HTTPS://host"
                                                << "HTTPS://host";
        QTest::newRow("path kept") << "host:8080/panel/"
                                   << "http://host:8080/panel";
        QTest::newRow("scheme only") << "http://"
                                     << "http:";
        QTest::newRow("https") << "https://h/"
                               << "https://h";
    }
    void normalizeBaseUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(XtreamProfile::normalizeBaseUrl(address), expected);
    }

    void profileNamesAndCompleteness_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<bool>("complete");
        QTest::newRow("title wins") << "  Casa "
                                    << "host"
                                    << "Casa" << true;
        // The display name drops only a lower-case scheme, while normalizeBaseUrl recognises both
        // cases, so this address is shown whole.
        QTest::newRow("upper-case scheme not stripped") << ""
                                                        << "HTTPS://host"
                                                        << "HTTPS://host" << true;
        QTest::newRow("lower-case scheme stripped") << ""
                                                    << "https://host/"
                                                    << "host" << true;
        // Normalising has already cut the address to http:, which no longer matches a scheme with
        // slashes and is shown as it is. Not being empty, it still counts as a server.
        QTest::newRow("scheme alone") << ""
                                      << "http://"
                                      << "http:" << true;
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "Playlist Xtream" << false;
    }
    void profileNamesAndCompleteness()
    {
        QFETCH(QString, title);
        QFETCH(QString, server);
        QFETCH(QString, displayName);
        QFETCH(bool, complete);
        XtreamProfile profile;
        profile.title = title;
        profile.serverUrl = server;
        profile.username = QStringLiteral("u");
        profile.password = QStringLiteral("p");
        QCOMPARE(profile.displayName(), displayName);
        QCOMPARE(profile.isComplete(), complete);
    }

    void profileJson()
    {
        // A missing, unknown or upper-case container falls back to m3u8; the exact text ts, tried
        // below, is kept.
        for (const char *container :
            { R"({})", R"({"liveContainer":"m3u8"})", R"({"liveContainer":"TS"})", R"({"liveContainer":"hls"})" })
            QCOMPARE(XtreamProfile::fromJson(object(container)).liveContainer, QStringLiteral("m3u8"));
        // The username arrives as a number, becomes the text 7 and is written back as a string.
        // The comparison of the whole text also fixes the key order.
        const auto profile = XtreamProfile::fromJson(
            object(R"({"id":"i","title":"T","serverUrl":"s","username":7,"password":"p","liveContainer":"ts"})"));
        QCOMPARE(profile.username, QStringLiteral("7"));
        QCOMPARE(profile.liveContainer, QStringLiteral("ts"));
        QCOMPARE(QString::fromStdString(json::serialize(profile.toJson())),
            QStringLiteral(
                R"({"id":"i","title":"T","serverUrl":"s","username":"7","password":"p","liveContainer":"ts"})"));
        const auto copy = profile.copyWith(QStringLiteral("j"), QStringLiteral("U"));
        QCOMPARE(copy.id, QStringLiteral("j"));
        QCOMPARE(copy.title, QStringLiteral("U"));
        QCOMPARE(copy.password, profile.password);
    }

    void liveChannelCatchup_data()
    {
        QTest::addColumn<QString>("jsonText");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("days");
        // An archive flag without a length means seven days, and without an explicit mode it means
        // xtream.
        QTest::newRow("archive without duration") << R"({"tv_archive":1})"
                                                  << "xtream" << qint64(7);
        QTest::newRow("texts") << R"({"tv_archive":"1","tv_archive_duration":"3"})"
                               << "xtream" << qint64(3);
        // The mode is trimmed and does not need the flag: it stays shift although tv_archive is 0.
        QTest::newRow("explicit mode wins") << R"({"catchup":" shift ","tv_archive":0})"
                                            << "shift" << qint64(0);
        QTest::newRow("duration without archive") << R"({"tv_archive":0,"tv_archive_duration":5})"
                                                  << "" << qint64(5);
        QTest::newRow("catchupDays fallback") << R"({"catchupDays":"4"})"
                                              << "" << qint64(4);
        // A null duration counts as absent, so catchupDays is asked next.
        QTest::newRow("null duration uses catchupDays") << R"({"tv_archive_duration":null,"catchupDays":2})"
                                                        << "" << qint64(2);
        QTest::newRow("nothing") << R"({})"
                                 << "" << qint64(0);
        // Absurd archive lengths are held to a year, never overflowing the
        // window arithmetic that turns days into milliseconds.
        QTest::newRow("year") << R"({"tv_archive":1,"tv_archive_duration":365})"
                              << "xtream" << qint64(365);
        // 200000000000 days times 86400000 milliseconds is about 1.7e19, above the signed 64-bit
        // limit of about 9.2e18. Held to 365 days the product is about 3.2e10.
        QTest::newRow("huge duration") << R"({"tv_archive":1,"tv_archive_duration":200000000000})"
                                       << "xtream" << qint64(365);
        QTest::newRow("largest integer") << R"({"tv_archive_duration":"9223372036854775807"})"
                                         << "" << qint64(365);
        QTest::newRow("huge catchupDays") << R"({"catchupDays":9223372036854775807})"
                                          << "" << qint64(365);
    }
    void liveChannelCatchup()
    {
        QFETCH(QString, jsonText);
        QFETCH(QString, mode);
        QFETCH(qint64, days);
        const auto channel = LiveChannel::fromJson(object(jsonText.toUtf8().constData()));
        QCOMPARE(channel.catchup, mode);
        QCOMPARE(channel.catchupDays, days);
    }

    void idsAndFallbacks()
    {
        QCOMPARE(LiveChannel::fromJson(object(R"({"stream_id":"0012"})")).id, 12);
        QCOMPARE(LiveChannel::fromJson(object(R"({"stream_id":12.0})")).id, 0);
        QCOMPARE(LiveChannel::fromJson(object(R"({"stream_id":"abc"})")).id, 0);
        QCOMPARE(VodMovie::fromJson(object(R"({"id":7})")).id, 7);
        QCOMPARE(VodMovie::fromJson(object(R"({"stream_id":null,"id":7})")).id, 7);
        QCOMPARE(VodMovie::fromJson(object(R"({"title":"T"})")).name, QStringLiteral("T"));
        QCOMPARE(VodMovie::fromJson(object(R"({})")).name, QStringLiteral("Movie"));
        // Empty and missing differ: an empty extension is kept, while a missing one becomes mp4.
        // The empty epg_channel_id further down likewise stops the search before tvg_id.
        QCOMPARE(VodMovie::fromJson(object(R"({"container_extension":""})")).containerExtension, QString());
        QCOMPARE(VodMovie::fromJson(object(R"({})")).containerExtension, QStringLiteral("mp4"));
        QCOMPARE(SeriesShow::fromJson(object(R"({})")).name, QStringLiteral("Serie"));
        QCOMPARE(SeriesShow::fromJson(object(R"({"releaseDate":"2020"})")).year, QStringLiteral("2020"));
        QCOMPARE(LiveChannel::fromJson(object(R"({})")).name, QStringLiteral("Channel"));
        QCOMPARE(XtreamCategory::fromJson(object(R"({})")).name, QStringLiteral("Categoria"));
        QCOMPARE(LiveChannel::fromJson(object(R"({"tvg_id":"x"})")).epgChannelId, QStringLiteral("x"));
        QCOMPARE(LiveChannel::fromJson(object(R"({"epg_channel_id":"","tvg_id":"x"})")).epgChannelId, QString());
        QCOMPARE(VodMovie::fromJson(object(R"({"rating":8.0})")).rating, QStringLiteral("8.0"));
    }

    void roundTrips()
    {
        // The fields are filled by position, so a new or moved member in the struct can shift
        // these values. The texts all differ, which makes swapped fields show up in the comparison
        // of the written JSON below.
        LiveChannel channel { 5, QStringLiteral("Rai"), QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("e"),
            QStringLiteral("append"), 3, QStringLiteral("d"), QStringLiteral("s") };
        QCOMPARE(LiveChannel::fromJson(channel.toJson()), channel);
        LiveChannel xtream = channel;
        // fromJson also derives this mode from the archive flag, so it gets a round trip apart
        // from the explicit append.
        xtream.catchup = QStringLiteral("xtream");
        xtream.catchupDays = 7;
        QCOMPARE(LiveChannel::fromJson(xtream.toJson()), xtream);
        // The text 7,5 must come back with its comma, which a detour through a number would not
        // give.
        VodMovie movie { 9, QStringLiteral("M"), QStringLiteral("i"), QString(), QStringLiteral("7,5"),
            QStringLiteral("c") };
        QCOMPARE(VodMovie::fromJson(movie.toJson()), movie);
        SeriesShow show { 3, QStringLiteral("S"), QStringLiteral("c"), QStringLiteral("8"), QStringLiteral("k"),
            QStringLiteral("2001") };
        QCOMPARE(SeriesShow::fromJson(show.toJson()), show);
        XtreamCategory category { QStringLiteral("1"), QStringLiteral("News") };
        QCOMPARE(XtreamCategory::fromJson(category.toJson()), category);
        // tv_archive is 0 although the channel has a mode and three days: the flag does not simply
        // repeat whether catchup is set.
        QCOMPARE(QString::fromStdString(json::serialize(channel.toJson())),
            QStringLiteral(R"({"stream_id":5,"name":"Rai","stream_icon":"i","category_id":"c",)"
                           R"("epg_channel_id":"e","catchup":"append","tv_archive":0,"tv_archive_duration":3,)"
                           R"("direct_source":"d","catchup_source":"s"})"));
    }

    void accountInfo()
    {
        QVERIFY(!XtreamAccountInfo::fromJson(json::parse(R"({"user_info":{"exp_date":null}})")).expiresAt);
        QVERIFY(!XtreamAccountInfo::fromJson(json::parse(R"([1,2])")).expiresAt);
        QVERIFY(!XtreamAccountInfo::fromJson(json::parse(R"({"exp_date":""})")).expiresAt);
        // The date is also found outside user_info, and seconds given as text are accepted:
        // 1767225600 is midnight UTC on 1 January 2026.
        const auto outer = XtreamAccountInfo::fromJson(json::parse(R"({"exp_date":"1767225600"})"));
        QVERIFY(outer.expiresAt);
        QCOMPARE(outer.expiresAt->toUTC(), QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
        // Comparing QDateTime values only compares the instant, so the local time form needs a
        // check of its own.
        QCOMPARE(outer.expiresAt->timeSpec(), Qt::LocalTime);
    }
};

QTEST_GUILESS_MAIN(RecordsTest)
#include "test_records.moc"
