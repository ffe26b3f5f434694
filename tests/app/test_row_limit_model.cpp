// The first rows of a list model stay the first rows while the source grows,
// shrinks or changes in front of the cut.
#include "app/row_limit_model.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <QTest>

using namespace korvu;

namespace {
// Changes a QStringListModel under a RowLimitModel and reads back the rows left visible. The steps
// form one chain: each expected list depends on the source and the limit left by the steps before
// it.
QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, 0).data().toString());
    return rows;
}
} // namespace

class RowLimitModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheFirstRows()
    {
        QStringListModel source({ "a", "b", "c", "d" });
        RowLimitModel limited;
        QAbstractItemModelTester tester(&limited, QAbstractItemModelTester::FailureReportingMode::QtTest);
        limited.setSourceModel(&source);
        QCOMPARE(rowsOf(limited), QStringList({ "a", "b", "c", "d" }));
        limited.setLimit(2);
        QCOMPARE(rowsOf(limited), QStringList({ "a", "b" }));
        QCOMPARE(limited.count(), 2);

        // The new row pushes "b" past the cut; it starts empty and gets its text on the next line.
        source.insertRows(0, 1);
        source.setData(source.index(0), "new");
        QCOMPARE(rowsOf(limited), QStringList({ "new", "a" }));
        // Removing "new" and "a" lets "b" and "c" move up into the two visible places.
        source.removeRows(0, 2);
        QCOMPARE(rowsOf(limited), QStringList({ "b", "c" }));
        source.removeRows(0, 2);
        QCOMPARE(rowsOf(limited), QStringList({ "d" }));
        // Replacing the whole list keeps the limit of 2.
        source.setStringList({ "x", "y", "z" });
        QCOMPARE(rowsOf(limited), QStringList({ "x", "y" }));
        // A negative limit removes the cut.
        limited.setLimit(-1);
        QCOMPARE(rowsOf(limited), QStringList({ "x", "y", "z" }));
    }
};

QTEST_GUILESS_MAIN(RowLimitModelTest)
#include "test_row_limit_model.moc"
