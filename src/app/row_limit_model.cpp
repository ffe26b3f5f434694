#include "app/row_limit_model.h"

namespace korvu {

RowLimitModel::RowLimitModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    for (const auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, signal, this, &RowLimitModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &RowLimitModel::countChanged);
}

void RowLimitModel::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    invalidateRowsFilter();
    Q_EMIT limitChanged();
}

bool RowLimitModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_limit < 0 || sourceRow < m_limit;
}

// Whether a row is kept depends on its position, which rows inserted or
// removed before it change; the proxy only re-checks the rows that changed,
// so every structural change of the source re-checks them all, once the
// proxy has taken the change in (its own handlers are connected first).
void RowLimitModel::setSourceModel(QAbstractItemModel *source)
{
    for (const auto &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    for (const auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        m_sourceConnections.append(connect(source, signal, this, &RowLimitModel::invalidateRowsFilter));
    m_sourceConnections.append(
        connect(source, &QAbstractItemModel::rowsMoved, this, &RowLimitModel::invalidateRowsFilter));
}

} // namespace korvu
