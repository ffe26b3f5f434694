/*
 * Checks how a provider's programme guide answer becomes a list of programmes: finding the listing
 * array, choosing among alternative keys, reading dates in several notations and decoding texts
 * that may be Base64. The tests call the date and text helpers directly, then
 * EpgProgramme::fromJson for a single entry, and parseEpgListings for whole answers, where entries
 * without a usable title are dropped. Text without a zone is read as local time, so initTestCase
 * must fix the zone before the rows compute their expected instants.
 */
#include "domain/epg_programme.h"

#include <QTest>
#include <ctime>

using namespace korvu;

namespace {

json::Value parsed(const char *text)
{
    return json::parse(text);
}

// Reduces programmes to their titles in result order, so one comparison covers which entries
// survive, how they are decoded and how they are ordered.
QStringList titlesOf(const QList<EpgProgramme> &programmes)
{
    QStringList titles;
    for (const auto &programme : programmes)
        titles.append(programme.title);
    return titles;
}

} // namespace

class TestEpgProgramme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone away from UTC, so that local and UTC date-times differ in their clock fields.
        qputenv("TZ", "Europe/Rome");
        // Makes the C library take over the TZ value just set, in case it had already read another
        // zone.
        tzset();
    }

    void parsesXtreamDates_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("epochMs"); // -1: absent
        QTest::addColumn<bool>("utc");

        QTest::newRow("seconds as number") << "1714593600" << 1714593600000LL << false;
        QTest::newRow("seconds as text") << "\"1714593600\"" << 1714593600000LL << false;
        // Numbers up to and including 20000000000 are seconds and are multiplied by 1000. One more
        // is taken as milliseconds unchanged, so 20000000001 lands in 1970.
        QTest::newRow("boundary still seconds") << "20000000000" << 20000000000000LL << false;
        QTest::newRow("above boundary milliseconds") << "20000000001" << 20000000001LL << false;
        QTest::newRow("thirteen digits") << "1714593600000" << 1714593600000LL << false;
        QTest::newRow("blank-padded integer text") << "\" 1714593600 \"" << 1714593600000LL << false;
        // 20:00 in Rome in May is 18:00 UTC. The expected value is built from a local QDateTime,
        // which follows the zone set in initTestCase.
        QTest::newRow("zone-less text is local")
            << "\"2024-05-01 20:00:00\"" << QDateTime(QDate(2024, 5, 1), QTime(20, 0)).toMSecsSinceEpoch() << false;
        QTest::newRow("Z text is UTC") << "\"2024-05-01T18:00:00Z\"" << 1714586400000LL << true;
        QTest::newRow("offset text is UTC") << "\"2024-05-01T20:00:00+02:00\"" << 1714586400000LL << true;
        QTest::newRow("compact offset and fraction") << "\"2024-05-01 20:00:00.250+0200\"" << 1714586400250LL << true;
        QTest::newRow("empty text") << "\"\"" << -1LL << false;
        QTest::newRow("null") << "null" << -1LL << false;
        QTest::newRow("words") << "\"tomorrow evening\"" << -1LL << false;
        // A number written with a fraction is treated as absent, even when the fraction is zero
        // and the value would be a plausible timestamp.
        QTest::newRow("real number") << "1714593600.0" << -1LL << false;
    }

    void parsesXtreamDates()
    {
        QFETCH(QString, value);
        QFETCH(qint64, epochMs);
        QFETCH(bool, utc);
        const auto date = EpgProgramme::parseXtreamDate(parsed(value.toUtf8().constData()));
        // A negative expectation means that no date may come back. Returning here keeps the checks
        // below from dereferencing an empty optional.
        if (epochMs < 0) {
            QVERIFY(!date);
            return;
        }
        QVERIFY(date);
        QCOMPARE(date->toMSecsSinceEpoch(), epochMs);
        // Local dates read the zone's clock, UTC ones the clock in UTC.
        const QDateTime clock = utc ? date->toUTC() : date->toLocalTime();
        // Equal instants can still show different clocks, so the date and time fields are compared
        // as well. This catches a result that has the right milliseconds but the wrong time
        // specification.
        QCOMPARE(date->date(), clock.date());
        QCOMPARE(date->time(), clock.time());
    }

    void utcDatesKeepUtcClockFields()
    {
        // The offset is applied and then dropped: 20:00 at +02:00 is kept as 18:00 UTC, not as
        // 20:00 with its offset.
        const auto date = EpgProgramme::parseXtreamDate(parsed("\"2024-05-01T20:00:00+02:00\""));
        QVERIFY(date);
        QCOMPARE(date->time(), QTime(18, 0));
    }

    void numberBeyondRepresentableRangeFailsTheAnswer()
    {
        // The exception leaves parseEpgListings, so a single such number costs the whole answer
        // and not just its entry. Callers have to expect it.
        const auto answer = parsed(R"({"epg_listings":[{"title":"A","start":9000000000000000}]})");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, parseEpgListings(answer));
    }

    void decodesMaybeBase64_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << "   "
                                     << "";
        QTest::newRow("standard alphabet") << "SGVsbG8gV29ybGQ="
                                           << "Hello World";
        QTest::newRow("non-ascii utf-8") << "Y2l0dMOg" << QString::fromUtf8("città");
        // The standard and the URL-safe alphabet must give the same text: plus and minus stand for
        // the same six bits, as the next row shows.
        QTest::newRow("standard plus") << "zqk+Pw==" << QString::fromUtf8("Ω>?");
        QTest::newRow("url-safe minus") << "zqk-Pw==" << QString::fromUtf8("Ω>?");
        QTest::newRow("url-safe underscore") << "w7_Dvj4_" << QString::fromUtf8("ÿþ>?");
        // Input that is not strict Base64 comes back unchanged, with its newline still in place.
        // Only whole groups of four characters with padding at the end are decoded.
        QTest::newRow("trailing newline stays") << "SGVsbG8gV29ybGQ=\n"
                                                << "SGVsbG8gV29ybGQ=\n";
        QTest::newRow("missing padding stays") << "SGVsbG8gV29ybGQ"
                                               << "SGVsbG8gV29ybGQ";
        QTest::newRow("padding inside stays") << "SG==bG8="
                                              << "SG==bG8=";
        // The word is well-formed Base64, but its bytes begin 4D EB 2D in hex, and EB cannot be
        // followed by 2D in UTF-8. The original text is kept.
        QTest::newRow("valid base64, not utf-8") << "Test"
                                                 << "Test";
        QTest::newRow("plain title with blank") << "Tg1 Sera"
                                                << "Tg1 Sera";
        // Valid Base64 whose bytes are control characters: a plain word.
        QTest::newRow("plain word Film") << "Film"
                                         << "Film";
        QTest::newRow("plain word Show") << "Show"
                                         << "Show";
        // Tab, line feed and carriage return are exempt from the control character rule, since
        // real descriptions can contain them.
        QTest::newRow("tab and newlines decode") << "YQliCmMNZA=="
                                                 << "a\tb\nc\rd";
    }

    void decodesMaybeBase64()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(EpgProgramme::decodeMaybeBase64(input), expected);
    }

    void findsTheListing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("titles");

        QTest::newRow("top-level array") << R"([{"title":"A"}])" << QStringList {};
        QTest::newRow("null") << "null" << QStringList {};
        QTest::newRow("number") << "3" << QStringList {};
        QTest::newRow("text") << R"("epg")" << QStringList {};
        // A null value counts as a missing key and the search moves on. Any other value that is
        // not an array stops it, so the next row finds nothing although listings holds an entry.
        QTest::newRow("null key is missing")
            << R"({"epg_listings":null,"listings":[{"title":"L"}]})" << QStringList { "L" };
        QTest::newRow("non-array ends the search")
            << R"({"epg_listings":{},"listings":[{"title":"L"}]})" << QStringList {};
        // The fixed order of key names decides, not the order of the keys inside the answer.
        QTest::newRow("earlier key wins") << R"({"data":[{"title":"D"}],"epg":[{"title":"E"}]})" << QStringList { "E" };
        QTest::newRow("non-objects and untitled dropped")
            << R"({"epg_listings":[1,null,{"title":"A"},{"title":""},{"title":"   "},{"description":"x"},{"title":"B"}]})"
            << QStringList { "A", "B" };
        // A null title falls back to title_raw, and a numeric title is turned into text.
        QTest::newRow("base64 titles decoded, title_raw fallback")
            << R"({"epg_listings":[{"title":"SGVsbG8gV29ybGQ="},{"title":null,"title_raw":"Raw"},{"title":42}]})"
            << QStringList { "Hello World", "Raw", "42" };
    }

    void findsTheListing()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, titles);
        QCOMPARE(titlesOf(parseEpgListings(parsed(answer.toUtf8().constData()))), titles);
    }

    void picksTheFirstNonNullDateKey_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<qint64>("startMs"); // -1: absent
        QTest::addColumn<qint64>("endMs");

        QTest::newRow("timestamps") << R"({"start_timestamp":1714593600,"stop_timestamp":"1714597200"})"
                                    << 1714593600000LL << 1714597200000LL;
        // An empty string is not null, so it is chosen and then fails to parse; start_timestamp is
        // not consulted. The end is read independently and survives.
        QTest::newRow("empty start hides a valid timestamp")
            << R"({"start":"","start_timestamp":1714593600,"end":1714597200})" << -1LL << 1714597200000LL;
        QTest::newRow("formatted start wins over timestamp")
            << R"({"start":"2024-05-01T00:00:00Z","start_timestamp":1714593600})" << 1714521600000LL << -1LL;
        QTest::newRow("null end falls to stop, then end_timestamp")
            << R"({"end":null,"stop":null,"stop_timestamp":null,"end_timestamp":1714597200})" << -1LL
            << 1714597200000LL;
    }

    void picksTheFirstNonNullDateKey()
    {
        QFETCH(QString, object);
        QFETCH(qint64, startMs);
        QFETCH(qint64, endMs);
        // These objects have no title, and fromJson still returns their dates; dropping untitled
        // entries is left to parseEpgListings.
        const auto programme = EpgProgramme::fromJson(parsed(object.toUtf8().constData()).get_object());
        QCOMPARE(programme.start ? programme.start->toMSecsSinceEpoch() : -1, startMs);
        QCOMPARE(programme.end ? programme.end->toMSecsSinceEpoch() : -1, endMs);
    }

    void readsDescriptionWithFallback()
    {
        // The fallback key goes through the same Base64 decoding as the main one.
        const auto programme = EpgProgramme::fromJson(
            parsed(R"({"title":"T","description":null,"description_raw":"Y2l0dMOg"})").get_object());
        QCOMPARE(programme.description, QString::fromUtf8("città"));
    }
};

QTEST_GUILESS_MAIN(TestEpgProgramme)
#include "test_epg_programme.moc"
