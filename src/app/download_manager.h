#pragma once

#include "app/download_list_model.h"
#include "app/download_task.h"
#include "domain/catalog_records.h"
#include "domain/xtream_profile.h"
#include "platform/clock.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace korvu {

// Saves movies (and the first episode of a series) to files in the download
// folder while the user goes on: several titles at once, each body streamed
// to disk, one task per title id with its state and progress for the
// downloads screen. Owned by the shell, which it reaches only through the
// hooks below.
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    struct ShellHooks
    {
        std::function<std::optional<XtreamProfile>()> activeProfile;
        std::function<void(const QString &)> setStatusMessage;
        // Shows the downloads section (out of menu mode).
        std::function<void()> showDownloads;
        // Leaves the movie detail: the selected movie with its texts.
        std::function<void()> clearSelectedMovie;
    };

    DownloadManager(QNetworkAccessManager *network, std::shared_ptr<const Clock> clock, ShellHooks hooks,
        QObject *parent = nullptr);

    DownloadListModel *model() { return &m_tasks; }
    const DownloadTask *task(qint64 id) const { return m_tasks.find(id); }

    // Completes when the download has ended, in whichever state.
    QCoro::Task<> downloadMovie(VodMovie movie, std::optional<QString> urlOverride = std::nullopt);
    QCoro::Task<> downloadSeries(SeriesShow series);
    void openDownloadedFile(const DownloadTask &task);
    // A progress report of the host for a running download; false (and
    // nothing changed) when the arguments are not a map or a member of it is
    // not a number.
    bool applyHostProgress(const QVariant &arguments);

private:
    // A path for the title that no running download writes: the plain name,
    // else the name with " (2)", " (3)" ... It stays taken until released.
    QString reserveTarget(const QString &folder, const QString &name, const QString &extension);
    // Tries the candidates in order; the last failure's text, or none.
    QCoro::Task<std::optional<QString>> fetchFirstCandidate(
        VodMovie movie, XtreamProfile profile, QString url, QString path);
    void setProgress(qint64 id, double progress);
    void finish(qint64 id, const VodMovie &movie, const QString &path, const std::optional<QString> &failure);

    QPointer<QNetworkAccessManager> m_network;
    std::shared_ptr<const Clock> m_clock;
    ShellHooks m_shell;
    DownloadListModel m_tasks;
    QSet<QString> m_busyTargets;
};

} // namespace korvu
