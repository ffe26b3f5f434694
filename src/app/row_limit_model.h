#pragma once

#include <QSortFilterProxyModel>
#include <qqmlregistration.h>

namespace korvu {

// The first `limit` rows of another list model (all of them while the limit
// is negative), for views that show only the start of a list (the home
// strips, the search sections). It follows every change of the source.
class RowLimitModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit RowLimitModel(QObject *parent = nullptr);

    int limit() const { return m_limit; }
    void setLimit(int limit);
    int count() const { return rowCount(); }
    void setSourceModel(QAbstractItemModel *source) override;

Q_SIGNALS:
    void limitChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_limit = -1;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace korvu
