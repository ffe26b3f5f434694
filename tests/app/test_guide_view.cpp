// The guide screen's derived state with a fixed "now": the selected channel's
// day list and programme on air, the coverage of the page, the selected
// channel's position, and signals only when what a view shows changed.
#include "app/guide_rules.h"
#include "app/guide_view.h"

#include <QSignalSpy>
#include <QTest>

using namespace korvu;

namespace {
const QDateTime now(QDate(2026, 3, 10), QTime(20, 15));

LiveChannel channel(qint64 id)
{
    LiveChannel result;
    result.id = id;
    result.name = QStringLiteral("Canale %1").arg(id);
    return result;
}

QList<LiveChannel> channels(qint64 count)
{
    QList<LiveChannel> result;
    for (qint64 id = 1; id <= count; ++id)
        result.append(channel(id));
    return result;
}

// Hour-long programmes starting at each of `hours` today.
QList<EpgProgramme> today(std::initializer_list<int> hours)
{
    QList<EpgProgramme> result;
    for (const int hour : hours) {
        const QDateTime start(now.date(), QTime(hour, 0));
        result.append(EpgProgramme { QStringLiteral("Ore %1").arg(hour), {}, start, start.addSecs(3600) });
    }
    return result;
}
} // namespace

class GuideViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coverageCountsThePageOnly()
    {
        GuideView view;
        view.setChannels(channels(100));
        // Channels 2, 50 and 90 have a guide (90 is past the page); 3 has an empty entry.
        const QHash<qint64, QList<EpgProgramme>> stored { { 2, today({ 20 }) }, { 50, today({ 8 }) },
            { 90, today({ 9 }) }, { 3, {} } };
        view.refresh(std::nullopt, stored, 0, now);
        QCOMPARE(view.pageChannelCount(), int(guide::pageSize));
        QCOMPARE(view.coveredChannelCount(), 2);
        view.setChannels(channels(10));
        view.refresh(std::nullopt, stored, 0, now);
        QCOMPARE(view.pageChannelCount(), 10);
        QCOMPARE(view.coveredChannelCount(), 1);
    }

    void dayListOfTheSelectedChannel_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("liveIndex");
        QTest::newRow("today, 20:00 on air") << 0 << 3 << 1;
        QTest::newRow("yesterday: nothing marked") << -1 << 1 << -1;
    }
    void dayListOfTheSelectedChannel()
    {
        QFETCH(int, dayOffset);
        QFETCH(int, count);
        QFETCH(int, liveIndex);
        GuideView view;
        view.setChannels(channels(5));
        QList<EpgProgramme> guide = today({ 19, 20, 21 });
        const QDateTime yesterday(now.date().addDays(-1), QTime(12, 0));
        guide.prepend(EpgProgramme { QStringLiteral("Ieri"), {}, yesterday, yesterday.addSecs(3600) });
        view.refresh(channel(4), { { 4, guide } }, dayOffset, now);
        QCOMPARE(view.programmes().size(), count);
        QCOMPARE(view.liveIndex(), liveIndex);
        QVERIFY(view.channelHasGuide());
        QCOMPARE(view.selectedPosition(), 3);
    }

    void signalsOnlyOnChange()
    {
        GuideView view;
        QSignalSpy day(&view, &GuideView::dayChanged);
        QSignalSpy coverage(&view, &GuideView::coverageChanged);
        QSignalSpy position(&view, &GuideView::selectedPositionChanged);
        view.setChannels(channels(5));
        QHash<qint64, QList<EpgProgramme>> stored { { 2, today({ 20 }) } };
        view.refresh(channel(2), stored, 0, now);
        QCOMPARE(day.count(), 1);
        QCOMPARE(coverage.count(), 1);
        QCOMPARE(position.count(), 1);

        // Another channel's guide arrives: the coverage changes, the day list does not.
        stored.insert(3, today({ 21 }));
        view.refresh(channel(2), stored, 0, now);
        QCOMPARE(day.count(), 1);
        QCOMPARE(coverage.count(), 2);
        // Nothing changed but the clock, within the programme on air.
        view.refresh(channel(2), stored, 0, now.addSecs(600));
        QCOMPARE(day.count() + coverage.count() + position.count(), 4);
        // The programme on air ends.
        view.refresh(channel(2), stored, 0, now.addSecs(3600));
        QCOMPARE(day.count(), 2);
        QCOMPARE(view.liveIndex(), -1);
        QVERIFY(view.programmes().first().toMap().value(QStringLiteral("ended")).toBool());

        // A channel that is not among the guide's channels, without a guide.
        view.refresh(channel(42), stored, 0, now);
        QCOMPARE(day.count(), 3);
        QCOMPARE(view.selectedPosition(), -1);
        QVERIFY(!view.channelHasGuide());
        QVERIFY(view.programmes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(GuideViewTest)
#include "test_guide_view.moc"
