/*
 * Presents channels, movies and series to views through one set of roles. The small overloads at
 * the top hide the differences between record types, giving an empty text where a type lacks a
 * field, so one template serves all three. setItems turns a new list into row removals, insertions
 * and change notices instead of a full reset, so views can keep their state for rows that stay.
 */
#include "app/record_list_model.h"

namespace korvu {

namespace {
QString imageOf(const LiveChannel &channel)
{
    return channel.streamIcon;
}
QString imageOf(const VodMovie &movie)
{
    return movie.streamIcon;
}
QString imageOf(const SeriesShow &series)
{
    return series.cover;
}
QString ratingOf(const LiveChannel &)
{
    return {};
}
// The plain overload for LiveChannel is preferred over this template, so a channel never needs a
// rating member. The extension and year helpers work the other way round, with the template as the
// empty fallback.
template<typename Item> QString ratingOf(const Item &item)
{
    return item.rating;
}
QString containerExtensionOf(const VodMovie &movie)
{
    return movie.containerExtension;
}
template<typename Item> QString containerExtensionOf(const Item &)
{
    return {};
}
QString yearOf(const SeriesShow &series)
{
    return series.year;
}
template<typename Item> QString yearOf(const Item &)
{
    return {};
}
} // namespace

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    return { { ItemIdRole, "itemId" }, { NameRole, "name" }, { ImageRole, "image" }, { RatingRole, "rating" },
        { CategoryIdRole, "categoryId" }, { ContainerExtensionRole, "containerExtension" }, { YearRole, "year" } };
}

QVariantMap RecordListModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= rowCount())
        return values;
    const QHash<int, QByteArray> roles = roleNames();
    // Built from roleNames, so a role added there appears here too.
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        values.insert(QString::fromLatin1(role.value()), data(index(row), role.key()));
    return values;
}

template<typename Item> int RecordModel<Item>::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

template<typename Item> QVariant RecordModel<Item>::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case ItemIdRole:
        return item.id;
    case NameRole:
        return item.name;
    case ImageRole:
        return imageOf(item);
    case RatingRole:
        return ratingOf(item);
    case CategoryIdRole:
        return item.categoryId;
    case ContainerExtensionRole:
        return containerExtensionOf(item);
    case YearRole:
        return yearOf(item);
    default:
        return {};
    }
}

// Matches the two lists by id from both ends and edits only the middle. With old ids 1 2 3 4 and
// new ids 1 5 4, prefix and suffix are 1 each, replaced is 1, removed is 1 and changeAt is 2. Id 3
// is removed, then row 1 changes from 2 to 5.
template<typename Item> void RecordModel<Item>::setItems(const QList<Item> &next)
{
    const qsizetype oldCount = m_items.size();
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < next.size() && m_items.at(prefix).id == next.at(prefix).id)
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may use only rows the prefix left over. Going from ids 1 1 to 1, the single new
    // row would otherwise be counted twice and replaced would become -1.
    while (suffix < oldCount - prefix && suffix < next.size() - prefix
        && m_items.at(oldCount - 1 - suffix).id == next.at(next.size() - 1 - suffix).id)
        ++suffix;
    // Taking the shorter length means rows are either removed or inserted, never both in one call.
    const qsizetype replaced = std::min(oldCount, next.size()) - prefix - suffix;
    const qsizetype removed = oldCount - prefix - suffix - replaced;
    const qsizetype inserted = next.size() - prefix - suffix - replaced;
    const qsizetype changeAt = prefix + replaced;
    if (removed > 0) {
        beginRemoveRows({}, int(changeAt), int(changeAt + removed - 1));
        m_items.remove(changeAt, removed);
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, int(changeAt), int(changeAt + inserted - 1));
        // Makes room with blank items and fills them before endInsertRows, so views don't read the
        // blanks.
        m_items.insert(changeAt, inserted, Item());
        std::copy(next.cbegin() + changeAt, next.cbegin() + changeAt + inserted, m_items.begin() + changeAt);
        endInsertRows();
    }
    // One notice per run of changed rows: a view handles each notice apart.
    qsizetype row = 0;
    // Both lists now have the same length, so one row index fits both. Rows with matching ids are
    // compared too, since their other fields may differ.
    while (row < m_items.size()) {
        if (m_items.at(row) == next.at(row)) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        for (; row < m_items.size() && !(m_items.at(row) == next.at(row)); ++row)
            m_items[row] = next.at(row);
        Q_EMIT dataChanged(index(int(first)), index(int(row - 1)));
    }
    if (oldCount != m_items.size())
        Q_EMIT countChanged();
}

// The member bodies are in this source file, so each record type used elsewhere has to be
// instantiated here.
template class RecordModel<LiveChannel>;
template class RecordModel<VodMovie>;
template class RecordModel<SeriesShow>;

} // namespace korvu
