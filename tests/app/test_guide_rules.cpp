// The guide rules with a fixed "now": usability limits, merging, duplicate
// collapse, guide days, on-air tests and the window around now.
#include "app/guide_programme_view.h"
#include "app/guide_rules.h"

#include <QTest>

using namespace korvu;
using namespace korvu::guide;

namespace {
// Every time in these tests is an offset in seconds from this moment, 20:00 local time, and the
// rules receive it as an argument. No result depends on when the tests run.
const QDateTime now(QDate(2026, 3, 10), QTime(20, 0));

// Builds a programme from offsets to `now`: a start of 0 and a length of 1800 run from 20:00 to
// 20:30. Without a length the end stays unset, and a negative length puts the end before the
// start; both are needed as unusable input.
EpgProgramme at(
    const QString &title, qint64 startSecs, std::optional<qint64> lengthSecs = 3600, const QString &description = {})
{
    EpgProgramme programme;
    programme.title = title;
    programme.description = description;
    programme.start = now.addSecs(startSecs);
    if (lengthSecs)
        programme.end = now.addSecs(startSecs + *lengthSecs);
    return programme;
}

// Reduces a list to its titles, so that one comparison checks which programmes are left and in
// what order.
QStringList titles(const QList<EpgProgramme> &programmes)
{
    QStringList result;
    for (const EpgProgramme &programme : programmes)
        result.append(programme.title);
    return result;
}

// A channel with an archive reaching `days` back. Tests that need one without an archive clear
// `catchup` afterwards.
LiveChannel archiveChannel(qint64 days)
{
    LiveChannel channel;
    channel.id = 7;
    channel.catchup = QStringLiteral("xtream");
    channel.catchupDays = days;
    return channel;
}
} // namespace

// The rules are plain functions of their arguments, so the tests share no state and can run in any
// order.
class GuideRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lower limit belongs to the usable range, the upper one does not: 60 seconds pass and 59
    // fail, 19 hours (68400 s) fail and 68399 s pass. The word NULL is recognised despite the
    // spaces around it.
    void usable_data()
    {
        QTest::addColumn<EpgProgramme>("programme");
        QTest::addColumn<bool>("usable");
        QTest::newRow("one minute") << at(QStringLiteral("Tg1"), 0, 60) << true;
        QTest::newRow("59 seconds") << at(QStringLiteral("Tg1"), 0, 59) << false;
        QTest::newRow("just under 19 hours") << at(QStringLiteral("Film"), 0, 19 * 3600 - 1) << true;
        QTest::newRow("19 hours") << at(QStringLiteral("Film"), 0, 19 * 3600) << false;
        QTest::newRow("NULL title") << at(QStringLiteral(" NULL "), 0) << false;
        QTest::newRow("blank title") << at(QStringLiteral("  "), 0) << false;
        // Of the control characters tried, only the carriage return spoils a title; tab and line
        // feed are accepted.
        QTest::newRow("carriage return") << at(QStringLiteral("Tg\r1"), 0) << false;
        QTest::newRow("tab and line feed") << at(QStringLiteral("Tg\t1\nsera"), 0) << true;
        QTest::newRow("no end") << at(QStringLiteral("Tg1"), 0, std::nullopt) << false;
        QTest::newRow("end before start") << at(QStringLiteral("Tg1"), 0, -600) << false;
    }
    void usable()
    {
        QFETCH(EpgProgramme, programme);
        QFETCH(bool, usable);
        QCOMPARE(epgProgrammeLooksUsable(programme), usable);
        // The same programme is passed twice and both copies must stay or go, which shows that
        // cleaning only filters and does not collapse duplicates.
        QCOMPARE(cleanEpgProgrammes({ programme, programme }).size(), usable ? 2 : 0);
    }

    void mergeKeepsOneProgrammePerStartAndTitle()
    {
        // Film at 21:00, News from 20:00 to 20:30 and Sport from 22:00 to 22:30, deliberately not
        // in order of time.
        const QList<EpgProgramme> existing { at(QStringLiteral("Film"), 3600),
            at(QStringLiteral("News"), 0, 1800, QStringLiteral("longer description")),
            at(QStringLiteral("Sport"), 7200, 1800, QStringLiteral("a")) };
        // One unusable entry, two that match a stored one by start and by title regardless of case
        // and outer spaces, and one new entry at 19:50.
        const QList<EpgProgramme> incoming { at(QStringLiteral("NULL"), 0),
            at(QStringLiteral("news "), 0, 2400, QStringLiteral("short")),
            at(QStringLiteral("SPORT"), 7200, 600, QStringLiteral("b")), at(QStringLiteral("Meteo"), -600, 600) };

        const QList<EpgProgramme> merged = mergeProgrammes(existing, incoming);
        // The result is sorted by start: 19:50, 20:00, 21:00, 22:00. Where two entries match, the
        // incoming spelling is kept as it came, trailing space included.
        QCOMPARE(titles(merged),
            (QStringList {
                QStringLiteral("Meteo"), QStringLiteral("news "), QStringLiteral("Film"), QStringLiteral("SPORT") }));
        // The description is chosen by length and not by age: the stored one is longer than
        // "short" and survives, although title and end come from the newcomer.
        QCOMPARE(merged[1].description, QStringLiteral("longer description"));
        QCOMPARE(merged[1].end, now.addSecs(2400));
        // Stored times are instants; the screens read them as local clock times.
        QCOMPARE(timeRange(merged[1]), QStringLiteral("20:00 - 20:40"));
        // Equally long descriptions: the newcomer's.
        QCOMPARE(merged[3].description, QStringLiteral("b"));
        // 7200 + 600 = 7800, so Sport now ends at 22:10. The incoming end wins even though the
        // stored one, 22:30, was later.
        QCOMPARE(merged[3].end, now.addSecs(7800));
    }

    // Entries with the same title are one programme when their starts are less than 240 seconds
    // apart: 239 collapses, 240 does not.
    void dedupe_data()
    {
        QTest::addColumn<qint64>("secondStart");
        QTest::addColumn<int>("count");
        QTest::newRow("3 minutes apart") << qint64(180) << 1;
        QTest::newRow("3 minutes 59 apart") << qint64(239) << 1;
        QTest::newRow("4 minutes apart") << qint64(240) << 2;
    }
    void dedupe()
    {
        QFETCH(qint64, secondStart);
        QFETCH(int, count);
        // The titles differ in case and a trailing space, which must not keep them apart.
        const QList<EpgProgramme> list { at(QStringLiteral("News"), 0, 1800, QStringLiteral("x")),
            at(QStringLiteral("news "), secondStart, 1800, QStringLiteral("longer")) };
        const QList<EpgProgramme> deduped = dedupeGuideProgrammes(list);
        QCOMPARE(deduped.size(), count);
        // The kept entry takes the longer description of the two.
        QCOMPARE(deduped.first().description, count == 1 ? QStringLiteral("longer") : QStringLiteral("x"));
    }

    void dedupeComparesWithTheKeptEntry()
    {
        // The longer 20:03 entry replaces 20:00, so 20:06 is three minutes from what is kept.
        const QList<EpgProgramme> list { at(QStringLiteral("News"), 0),
            at(QStringLiteral("news"), 180, 3600, QStringLiteral("longer")), at(QStringLiteral("NEWS"), 360) };
        const QList<EpgProgramme> deduped = dedupeGuideProgrammes(list);
        QCOMPARE(deduped.size(), 1);
        // The start moves along with the replacement. Measured from 20:00, the third entry would
        // be 360 seconds away and would have stayed as a second one.
        QCOMPARE(deduped.first().start, now.addSecs(180));
    }

    void guideDays()
    {
        const QDateTime todayStart = guideDayStart(0, now);
        QCOMPARE(todayStart, QDateTime(now.date(), QTime(0, 0)));
        QCOMPARE(guideDayStart(-2, now), todayStart.addSecs(-2 * 86400));
        QCOMPARE(guideDayEnd(todayStart), todayStart.addSecs(86400));

        // Negative, -72000 seconds, since midnight lies twenty hours before `now`. Adding it to an
        // offset lets the list below be written relative to today's midnight.
        const qint64 toMidnight = now.secsTo(todayStart);
        // Late show runs from 23:30 to 00:30 and so belongs to two days. Tomorrow starts exactly
        // when today ends, which already puts it outside.
        const QList<EpgProgramme> stored { at(QStringLiteral("Late show"), toMidnight - 1800),
            at(QStringLiteral("Morning"), toMidnight + 6 * 3600), at(QStringLiteral("Evening"), toMidnight - 5 * 3600),
            at(QStringLiteral("Tomorrow"), toMidnight + 86400) };
        QCOMPARE(titles(programmesForGuideDay(stored, todayStart, guideDayEnd(todayStart))),
            (QStringList { QStringLiteral("Late show"), QStringLiteral("Morning") }));
        const QDateTime yesterday = guideDayStart(-1, now);
        // Evening (19:00) comes before Late show (23:30) although it is stored after it, so the
        // day's list is sorted by start.
        QCOMPARE(titles(programmesForGuideDay(stored, yesterday, guideDayEnd(yesterday))),
            (QStringList { QStringLiteral("Evening"), QStringLiteral("Late show") }));
    }

    // The look-back follows the archive's length but is held between 7 and 14 days: 3 is raised to
    // 7, 8 stays, 30 is cut to 14.
    void lookback_data()
    {
        QTest::addColumn<qint64>("catchupDays");
        QTest::addColumn<int>("days");
        QTest::newRow("none") << qint64(0) << 7;
        QTest::newRow("three") << qint64(3) << 7;
        QTest::newRow("eight") << qint64(8) << 8;
        QTest::newRow("fourteen") << qint64(14) << 14;
        QTest::newRow("thirty") << qint64(30) << 14;
    }
    void lookback()
    {
        QFETCH(qint64, catchupDays);
        QFETCH(int, days);
        QCOMPARE(guideLookbackDays(archiveChannel(catchupDays)), days);
    }

    void shallowCoverage()
    {
        const qint64 sixDays = 6 * 86400;
        // No programmes at all count as shallow, so an empty guide needs no separate test by the
        // caller.
        QVERIFY(epgCoverageIsShallow({}, now));
        QVERIFY(epgCoverageIsShallow({ at(QStringLiteral("A"), -sixDays + 1) }, now));
        // Reaching back exactly six days is enough, while one second less is not. The oldest entry
        // stands last here, so it must be found wherever it is in the list.
        QVERIFY(!epgCoverageIsShallow({ at(QStringLiteral("A"), 0), at(QStringLiteral("B"), -sixDays) }, now));
    }

    // The start belongs to the programme and the end does not, so of two programmes that follow
    // each other directly only the later is on air at the change. A fraction of -1 stands for no
    // value.
    void onAir_data()
    {
        QTest::addColumn<qint64>("nowOffset");
        QTest::addColumn<bool>("onAir");
        QTest::addColumn<double>("fraction");
        QTest::newRow("before the start") << qint64(-1) << false << -1.0;
        QTest::newRow("at the start") << qint64(0) << true << 0.0;
        QTest::newRow("half way") << qint64(1800) << true << 0.5;
        QTest::newRow("last second") << qint64(3599) << true << 3599.0 / 3600.0;
        QTest::newRow("at the end") << qint64(3600) << false << -1.0;
    }
    void onAir()
    {
        QFETCH(qint64, nowOffset);
        QFETCH(bool, onAir);
        QFETCH(double, fraction);
        const EpgProgramme programme = at(QStringLiteral("Tg1"), 0);
        const QDateTime when = now.addSecs(nowOffset);
        QCOMPARE(epgIsLiveNow(programme, when), onAir);
        QCOMPARE(liveProgrammeFraction(programme, when).value_or(-1.0), fraction);
        // The earlier programme ended an hour before `now`, so the one under test is expected at
        // index 1 whenever it is on air.
        QCOMPARE(guideLiveProgrammeIndex({ at(QStringLiteral("Before"), -7200), programme }, 0, when), onAir ? 1 : -1);
        // With 1 as the second argument the answer is -1 in every row, even while the programme is
        // on air at `when`.
        QCOMPARE(guideLiveProgrammeIndex({ programme }, 1, when), -1);
    }

    // Each programme lasts 1800 seconds. In the last row the one from -1200 to 600 is on air, so
    // index 2 is expected and not the next start. When all are over the last index is returned,
    // and an empty list gives 0, which is then not a valid index.
    void liveOrNext_data()
    {
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<int>("index");
        QTest::newRow("empty") << QList<qint64> {} << 0;
        QTest::newRow("only past") << QList<qint64> { -9000, -5400 } << 1;
        QTest::newRow("a gap, then the next") << QList<qint64> { -9000, 600, 4200 } << 1;
        QTest::newRow("on air") << QList<qint64> { -9000, -3600, -1200, 1800 } << 2;
    }
    void liveOrNext()
    {
        QFETCH(QList<qint64>, starts);
        QFETCH(int, index);
        QList<EpgProgramme> list;
        for (qint64 start : starts)
            list.append(at(QStringLiteral("P"), start, 1800));
        QCOMPARE(epgLiveOrNextIndex(list, now), index);
    }

    void windowAroundNow_data()
    {
        QTest::addColumn<qint64>("catchupDays");
        QTest::addColumn<int>("pastProgrammes");
        QTest::addColumn<QStringList>("window");
        // Titles from `from` to `to`, both included: names(-1, 3) gives five.
        const auto names = [](int from, int to) {
            QStringList result;
            for (int i = from; i <= to; ++i)
                result.append(QString::number(i));
            return result;
        };
        // Programmes "-5".."-1" are finished, "0" is on air, "1".."5" are to come.
        QTest::newRow("no archive") << qint64(0) << 5 << names(0, 3);
        QTest::newRow("archive, live at one") << qint64(3) << 1 << names(-1, 3);
        // Five finished programmes are available but only three are taken, which with the one on
        // air and three to come makes seven.
        QTest::newRow("archive, seven at most") << qint64(3) << 5 << names(-3, 3);
    }
    void windowAroundNow()
    {
        QFETCH(qint64, catchupDays);
        QFETCH(int, pastProgrammes);
        QFETCH(QStringList, window);
        LiveChannel channel = archiveChannel(catchupDays);
        if (catchupDays == 0)
            channel.catchup.clear();
        QList<EpgProgramme> list;
        // Added latest first, so the window has to be put in order. Number 0 starts 600 seconds
        // before `now` and lasts 1800, from 19:50 to 20:20; number -1 ends just as it begins.
        for (int i = 5; i >= -pastProgrammes; --i)
            list.append(at(QString::number(i), i * 1800 - 600, 1800));
        // On air at `now` but unusable, so it must not appear in the window or take a place in it.
        list.append(at(QStringLiteral("NULL"), 0));
        QCOMPARE(titles(contextualEpgWindowForChannel(channel, list, now)), window);
    }

    void resolve_data()
    {
        QTest::addColumn<qint64>("givenStart");
        QTest::addColumn<QString>("givenTitle");
        QTest::addColumn<QString>("resolvedTitle");
        QTest::newRow("exact start") << qint64(3600) << QStringLiteral("x") << QStringLiteral("Film");
        QTest::newRow("2:59 away by time") << qint64(3600 + 179) << QStringLiteral("x") << QStringLiteral("Film");
        // The given start is 19:31:40. Early (19:29) is 160 seconds away and Late (19:32) only 20,
        // so both are near enough and the nearer one wins.
        QTest::newRow("closest of two") << qint64(-1800 + 100) << QStringLiteral("x") << QStringLiteral("Late");
        // At 240 seconds the time alone no longer matches, but an equal title, ignoring case and
        // outer spaces, still does. At 360 seconds even that is not enough and the given programme
        // comes back.
        QTest::newRow("4 minutes away by title") << qint64(-240) << QStringLiteral(" NEWS") << QStringLiteral("News");
        QTest::newRow("4 minutes away, other title")
            << qint64(-240) << QStringLiteral("Meteo") << QStringLiteral("Meteo");
        QTest::newRow("6 minutes away") << qint64(-360) << QStringLiteral("news") << QStringLiteral("news");
    }
    void resolve()
    {
        QFETCH(qint64, givenStart);
        QFETCH(QString, givenTitle);
        QFETCH(QString, resolvedTitle);
        const QList<EpgProgramme> stored { at(QStringLiteral("News"), 0, 1800),
            at(QStringLiteral("Early"), -1800 - 60, 1800), at(QStringLiteral("Late"), -1800 + 120, 1800),
            at(QStringLiteral("Film"), 3600, 7200) };
        const EpgProgramme given = at(givenTitle, givenStart, std::nullopt);
        const EpgProgramme resolved = resolveGuideProgramme(stored, given);
        QCOMPARE(resolved.title, resolvedTitle);
        // The given programme has no end while every stored one does, so an end shows that a
        // stored entry was returned. In the matching rows the given title always differs from the
        // stored one, which makes the comparison a valid test.
        QCOMPARE(resolved.end.has_value(), resolvedTitle != givenTitle);
    }

    void resolvePrefersACompleteEntryAtTheSameDistance()
    {
        const QList<EpgProgramme> stored { at(QStringLiteral("Open"), 60, std::nullopt),
            at(QStringLiteral("Complete"), -60, 1800) };
        // Both entries are 60 seconds away, and the one with an end is preferred although it is
        // stored second.
        QCOMPARE(resolveGuideProgramme(stored, at(QStringLiteral("x"), 0)).title, QStringLiteral("Complete"));
        // Distance comes first: Open is an exact match, Complete is 120 seconds away, so the
        // missing end no longer matters.
        QCOMPARE(resolveGuideProgramme(stored, at(QStringLiteral("x"), 60)).title, QStringLiteral("Open"));
    }

    void enrich()
    {
        const QList<EpgProgramme> stored { at(QStringLiteral("Later"), 5400), at(QStringLiteral("Next"), 2700) };
        // The missing end is taken from the nearest later start, 2700, and not from 5400, which
        // merely comes first in the list.
        QCOMPARE(enrichProgramme(stored, at(QStringLiteral("A"), 0, std::nullopt)).end, now.addSecs(2700));
        // Nothing starts after 6000, so the programme is given one hour: 6000 + 3600 = 9600.
        QCOMPARE(enrichProgramme(stored, at(QStringLiteral("A"), 6000, std::nullopt)).end, now.addSecs(9600));
        const EpgProgramme complete = at(QStringLiteral("A"), 0, 600, QStringLiteral("d"));
        // A programme that already has its end is returned unchanged, even though Next would allow
        // a later one.
        QCOMPARE(enrichProgramme(stored, complete), complete);
    }
};

// The rules need no window, so the tests run with a core application only and work without a
// display.
QTEST_GUILESS_MAIN(GuideRulesTest)
#include "test_guide_rules.moc"
