// A refreshed browse list changes only the rows that differ, so views keep
// their place.
#include "app/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace korvu;

namespace {
// Replaces the contents of a RecordModel and counts the signals it sends, to show that setItems()
// turns the old list into the new one without a reset. The helper builds equal records for equal
// ids, so a row whose id stays is an unchanged row unless a test renames it. One test covers rows
// that come and go, the other a record that changes under the same id.
QList<VodMovie> movies(const QList<qint64> &ids, const QString &suffix = {})
{
    QList<VodMovie> list;
    for (const qint64 id : ids) {
        VodMovie movie;
        movie.id = id;
        movie.name = QStringLiteral("Movie %1").arg(id) + suffix;
        list.append(movie);
    }
    return list;
}
} // namespace

class RecordListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refreshKeepsRows_data()
    {
        QTest::addColumn<QList<qint64>>("before");
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        QTest::newRow("same rows") << QList<qint64> { 1, 2, 3 } << QList<qint64> { 1, 2, 3 } << 0 << 0;
        QTest::newRow("one removed inside") << QList<qint64> { 1, 2, 3 } << QList<qint64> { 1, 3 } << 1 << 0;
        QTest::newRow("one added at the end") << QList<qint64> { 1, 2 } << QList<qint64> { 1, 2, 3 } << 0 << 1;
        // Between the rows that stay, rows take new records in place.
        QTest::newRow("narrowed search") << QList<qint64> { 1, 2, 3, 4, 5 } << QList<qint64> { 2, 4 } << 3 << 0;
        // No id is shared, so the three rows take 7, 8 and 9 in place and only the fourth is
        // inserted.
        QTest::newRow("other search") << QList<qint64> { 1, 2, 3 } << QList<qint64> { 7, 8, 9, 10 } << 0 << 1;
        // Between 1 and 9 two rows become one: the first takes 5 and the other is removed.
        QTest::newRow("kept ends") << QList<qint64> { 1, 2, 3, 9 } << QList<qint64> { 1, 5, 9 } << 1 << 0;
        QTest::newRow("emptied") << QList<qint64> { 1, 2 } << QList<qint64> {} << 2 << 0;
    }
    void refreshKeepsRows()
    {
        QFETCH(QList<qint64>, before);
        QFETCH(QList<qint64>, after);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        RecordModel<VodMovie> model;
        // Checks the model's own consistency on every change, and reports a breach as a failure of
        // this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(movies(before));
        // The spies start after the first fill, so its insertions are not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        model.setItems(movies(after));
        QCOMPARE(resets.count(), 0);
        int removedRows = 0;
        // The signal carries the parent, the first row and the last row, both included: rows 1 to
        // 3 count as 3 - 1 + 1 = 3. Adding up rows keeps the result independent of how removals
        // are grouped into signals.
        for (const auto &call : removals)
            removedRows += call.at(2).toInt() - call.at(1).toInt() + 1;
        int insertedRows = 0;
        for (const auto &call : insertions)
            insertedRows += call.at(2).toInt() - call.at(1).toInt() + 1;
        QCOMPARE(removedRows, removed);
        QCOMPARE(insertedRows, inserted);
        // Rows that took new records in place show up in neither count, so the whole list is
        // compared too.
        QCOMPARE(model.items(), movies(after));
        QCOMPARE(model.count(), after.size());
    }

    void changedRecordIsUpdatedInPlace()
    {
        RecordModel<VodMovie> model;
        model.setItems(movies({ 1, 2, 3 }));
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QList<VodMovie> renamed = movies({ 1, 2, 3 });
        renamed[1].name = QStringLiteral("Renamed");
        model.setItems(renamed);
        QCOMPARE(removals.count(), 0);
        // One signal, starting at row 1, shows that the equal records around it were not announced
        // as changed.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model.data(model.index(1), RecordListModel::NameRole).toString(), QStringLiteral("Renamed"));
    }
};

QTEST_GUILESS_MAIN(RecordListModelTest)
#include "test_record_list_model.moc"
