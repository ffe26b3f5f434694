/*
 * Holds downloads as id and task pairs in one list and serves them to views by role. Lookups scan
 * the list by id, and a write either overwrites the matching row or appends a new one. Rows are
 * not moved or removed here, so a row number stays with its id once given.
 */
#include "app/download_list_model.h"

#include <algorithm>

namespace korvu {

int DownloadListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DownloadListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const auto &[id, task] = m_entries.at(index.row());
    switch (role) {
    case ItemIdRole:
        return id;
    case NameRole:
        return task.movie.name;
    case ImageRole:
        return task.movie.streamIcon;
    case StatusRole:
        return statusName(task.status);
    case ProgressRole:
        return task.progress;
    case FilePathRole:
        return task.filePath;
    case ErrorRole:
        return task.error.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadListModel::roleNames() const
{
    return { { ItemIdRole, "itemId" }, { NameRole, "name" }, { ImageRole, "image" }, { StatusRole, "status" },
        { ProgressRole, "progress" }, { FilePathRole, "filePath" }, { ErrorRole, "error" } };
}

const DownloadTask *DownloadListModel::find(qint64 id) const
{
    const auto found
        = std::find_if(m_entries.cbegin(), m_entries.cend(), [id](const Entry &entry) { return entry.first == id; });
    // Points into the list itself: a later append may move the storage, so the pointer must not be
    // kept across a put.
    return found != m_entries.cend() ? &found->second : nullptr;
}

void DownloadListModel::put(qint64 id, const DownloadTask &task)
{
    const auto found
        = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &entry) { return entry.first == id; });
    if (found != m_entries.end()) {
        found->second = task;
        // The distance from the start is the row. Without a role list, dataChanged tells views to
        // reread every role of it.
        const QModelIndex changed = index(static_cast<int>(found - m_entries.begin()));
        Q_EMIT dataChanged(changed, changed);
        return;
    }
    const int row = count();
    // First and last row are inclusive, so a list of three announces 3 to 3, and Qt needs that
    // before the append.
    beginInsertRows({}, row, row);
    m_entries.append({ id, task });
    endInsertRows();
    Q_EMIT countChanged();
}

QString DownloadListModel::statusName(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::queued:
        return QStringLiteral("queued");
    case DownloadStatus::downloading:
        return QStringLiteral("downloading");
    case DownloadStatus::completed:
        return QStringLiteral("completed");
    case DownloadStatus::failed:
        return QStringLiteral("failed");
    }
    return {};
}

} // namespace korvu
