#pragma once

#include "domain/catalog_records.h"

#include <QAbstractListModel>
#include <QStringList>
#include <qqmlregistration.h>

namespace korvu {

// The categories of one catalogue part as the screens list them. `ids` gives
// the same rows as a plain list for drop-downs that add their own "all" entry.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(QStringList ids READ ids NOTIFY categoriesChanged)
public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, NameRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList ids() const;
    void setCategories(const QList<XtreamCategory> &categories);

Q_SIGNALS:
    void categoriesChanged();

private:
    QList<XtreamCategory> m_categories;
};

} // namespace korvu
