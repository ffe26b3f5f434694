/*
 * Serves a list of categories to item views as flat rows with an id and a name role, and gives the
 * same ids as a string list. All reads go to one list, which setCategories replaces between the
 * two reset calls that tell attached views to drop their rows.
 */
#include "app/category_list_model.h"

namespace korvu {

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    // Only the invalid root index has children; a row of a flat list reports none.
    return parent.isValid() ? 0 : static_cast<int>(m_categories.size());
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_categories.size())
        return {};
    const XtreamCategory &category = m_categories.at(index.row());
    switch (role) {
    case CategoryIdRole:
        return category.id;
    case NameRole:
        return category.name;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return { { CategoryIdRole, "categoryId" }, { NameRole, "name" } };
}

QStringList CategoryListModel::ids() const
{
    QStringList ids;
    ids.reserve(m_categories.size());
    for (const XtreamCategory &category : m_categories)
        ids.append(category.id);
    return ids;
}

// Category lists change only with a whole catalogue, so a reset is enough; an
// unchanged list leaves the views alone.
void CategoryListModel::setCategories(const QList<XtreamCategory> &categories)
{
    if (categories == m_categories)
        return;
    beginResetModel();
    m_categories = categories;
    endResetModel();
    // Sent after the reset has ended, so a binding that rereads ids gets the new list.
    Q_EMIT categoriesChanged();
}

} // namespace korvu
