#include "domain/local_dates.h"

#include <QTest>
#include <ctime>

using namespace korvu;

namespace {

// Around the start of summer time in Rome: 2024-03-31 01:00 UTC, when the
// clocks go from 02:00 to 03:00.
constexpr qint64 summerStartMs = 1711846800000;
constexpr qint64 hourMs = 3600 * 1000;

} // namespace

class TestLocalDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Rome");
        tzset();
    }

    // Whatever order the instants come in, each reads as Qt's local time
    // reads it: the same clock, the same offset, the same instant.
    void readsInstantsAsLocalTimeDoes()
    {
        const QList<qint64> instants { summerStartMs - 1, summerStartMs, summerStartMs + 5 * hourMs,
            summerStartMs - 200 * 24 * hourMs, summerStartMs - hourMs, summerStartMs + 1,
            // The last day of summer time, and far beyond the zone file's table.
            1729990800000 - 1, 1729990800000, 4102444800000 + 200 * 24 * hourMs, 0 };
        LocalDates localDates;
        for (const qint64 msecs : instants) {
            const QDateTime expected = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
            const QDateTime date = localDates.at(msecs);
            QCOMPARE(date.toMSecsSinceEpoch(), msecs);
            QCOMPARE(date.date(), expected.date());
            QCOMPARE(date.time(), expected.time());
            QCOMPARE(date.offsetFromUtc(), expected.offsetFromUtc());
        }
    }

    void readsWallClockTimesOfTheZone()
    {
        LocalDates localDates;
        const QDateTime evening(QDate(2024, 5, 1), QTime(20, 0), Qt::LocalTime);
        const QDateTime local = localDates.of(evening);
        QCOMPARE(local.toMSecsSinceEpoch(), evening.toMSecsSinceEpoch());
        QCOMPARE(local.time(), QTime(20, 0));
        QCOMPARE(local.offsetFromUtc(), 7200);
        // A date in UTC or at an offset is already an instant with its clock.
        const QDateTime utc(QDate(2024, 5, 1), QTime(18, 0), Qt::UTC);
        QCOMPARE(localDates.of(utc).timeSpec(), Qt::UTC);
        QCOMPARE(localDates.of(utc).time(), QTime(18, 0));
        QVERIFY(!localDates.of(QDateTime()).isValid());
    }
};

QTEST_GUILESS_MAIN(TestLocalDates)
#include "test_local_dates.moc"
