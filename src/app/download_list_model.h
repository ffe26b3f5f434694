#pragma once

#include "app/download_task.h"

#include <QAbstractListModel>
#include <qqmlregistration.h>

#include <utility>

namespace korvu {

// The download tasks of this run by title id, in the order they were first
// started; a new task of an id already listed replaces it in its row, so a
// view keeps its delegates while a download restarts or progresses.
class DownloadListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ItemIdRole = Qt::UserRole + 1, NameRole, ImageRole, StatusRole, ProgressRole, FilePathRole, ErrorRole };
    using Entry = std::pair<qint64, DownloadTask>;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(m_entries.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Entry> &entries() const { return m_entries; }
    // The task of `id`, or null.
    const DownloadTask *find(qint64 id) const;
    // Replaces the task of `id` in its row, or appends it.
    void put(qint64 id, const DownloadTask &task);

    // The status as views compare it: "queued", "downloading", "completed", "failed".
    static QString statusName(DownloadStatus status);

Q_SIGNALS:
    void countChanged();

private:
    QList<Entry> m_entries;
};

} // namespace korvu
