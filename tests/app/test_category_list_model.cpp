// The category list the screens show: rows, roles, the id list for
// drop-downs, and no reset when a new catalogue brings the same categories.
#include "app/category_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace korvu;

namespace {
XtreamCategory category(const QString &id, const QString &name)
{
    XtreamCategory result;
    result.id = id;
    result.name = name;
    return result;
}
} // namespace

class CategoryListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheCategories()
    {
        CategoryListModel model;
        // The tester listens to the model's signals and checks its consistency at each change, so
        // it has to exist before the first setCategories().
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(&model, &CategoryListModel::categoriesChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        // The ids are not in ascending order, which shows that rows keep the order given; the
        // second category has no name and must still get a row.
        const QList<XtreamCategory> first { category(QStringLiteral("7"), QStringLiteral("Sport")),
            category(QStringLiteral("3"), QString()) };
        model.setCategories(first);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.ids(), QStringList({ QStringLiteral("7"), QStringLiteral("3") }));
        const QHash<int, QByteArray> roles = model.roleNames();
        // Roles are looked up by name, as a view does, so their numbers may change freely.
        const int idRole = roles.key("categoryId");
        const int nameRole = roles.key("name");
        QCOMPARE(model.data(model.index(0), idRole).toString(), QStringLiteral("7"));
        QCOMPARE(model.data(model.index(0), nameRole).toString(), QStringLiteral("Sport"));
        QCOMPARE(model.data(model.index(1), nameRole).toString(), QString());
        QCOMPARE(changes.count(), 1);

        // An equal list must raise neither signal: a reset would make a view rebuild its rows for
        // nothing.
        model.setCategories(first);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(resets.count(), 1);

        // Going from two rows to none is a real change and is announced once.
        model.setCategories({});
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.ids(), QStringList());
        QCOMPARE(changes.count(), 2);
    }
};

QTEST_MAIN(CategoryListModelTest)
#include "test_category_list_model.moc"
