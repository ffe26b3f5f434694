#pragma once

#include "domain/catalog_records.h"

#include <QAbstractListModel>
#include <qqmlregistration.h>

namespace korvu {

// A list of catalogue records as a view shows it: the shell replaces its
// content, and rows that stay keep their place (see RecordModel::setItems),
// so a view keeps its scroll position and delegates.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        NameRole,
        ImageRole,
        RatingRole,
        CategoryIdRole,
        // A movie's file type ("mkv"); empty for other records.
        ContainerExtensionRole,
        // A series' year; empty for other records.
        YearRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    QHash<int, QByteArray> roleNames() const override;
    // The row as a map of its role names to values; empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();
};

template<typename Item> class RecordModel : public RecordListModel
{
public:
    using RecordListModel::RecordListModel;

    const QList<Item> &items() const { return m_items; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Rows with the same ids at the start and the end stay where they are
    // (updated in place when their record changed). Between them, as many
    // rows as both lists have there take the new records in place, and only
    // the difference is removed or inserted: a view rebinds the delegates it
    // has instead of building new ones at every letter of a search.
    void setItems(const QList<Item> &next);

private:
    QList<Item> m_items;
};

extern template class RecordModel<LiveChannel>;
extern template class RecordModel<VodMovie>;
extern template class RecordModel<SeriesShow>;

} // namespace korvu
