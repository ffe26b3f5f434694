/*
 * Runs each download as a coroutine that reserves a path, publishes a running task, tries the
 * candidate URLs one after another and records completion or failure. A series is reduced to its
 * first episode, dressed as a movie, and takes the same route. Progress reaches the task from the
 * transfer or from a host report. The object may be destroyed while a coroutine is suspended, so
 * each one holds a weak pointer to check before touching members again.
 */
#include "app/download_manager.h"

#include "app/download_naming.h"
#include "app/download_transfer.h"
#include "app/error_text.h"
#include "app/tv_trace.h"
#include "domain/xtream_client.h"

#include <QDir>
#include <QMetaType>
#include <QNetworkAccessManager>

#include <algorithm>
#include <cmath>

namespace korvu {

namespace {

constexpr std::chrono::milliseconds connectTimeout = std::chrono::seconds(20);
// Without it a server that stops sending would leave a download running for ever.
constexpr std::chrono::milliseconds idleTimeout = std::chrono::seconds(60);
constexpr double progressStep = 0.001;

// Rounds to whole milliseconds but stays at 1 or more: at scale 0.01 the 20 s connect limit
// becomes 200 ms, while at 0.00001 it would round to 0 and is raised to 1.
std::chrono::milliseconds scaled(std::chrono::milliseconds duration, double scale)
{
    return std::chrono::milliseconds(std::max<qint64>(1, std::llround(double(duration.count()) * scale)));
}

// Sent with every download, whatever the URL: panels serve files to this player.
const http::Headers downloadHeaders(const XtreamProfile &profile)
{
    return { { "user-agent", "VLC/3.0.20 LibVLC/3.0.20" }, { "referer", (profile.baseUrl() + u'/').toUtf8() },
        { "accept", "*/*" } };
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Goes by the stored type, not by what QVariant could convert: a string "42" or a bool is refused.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The title's first episode in season and episode order.
const SeriesEpisode &firstEpisode(const QList<SeriesEpisode> &episodes)
{
    // The list must not be empty, as the end iterator would be dereferenced; downloadSeries checks
    // that first. Pairs compare season before episode, so season 1 episode 9 comes before season 2
    // episode 1. The result refers into the caller's list.
    return *std::min_element(episodes.cbegin(), episodes.cend(), [](const SeriesEpisode &a, const SeriesEpisode &b) {
        return std::pair(a.season, a.episodeNum) < std::pair(b.season, b.episodeNum);
    });
}

VodMovie episodeAsMovie(const SeriesShow &series, const SeriesEpisode &episode)
{
    VodMovie movie;
    // The episode id becomes the task id, so starting the same episode again meets its existing
    // row and the already-running check.
    movie.id = episode.id;
    movie.name = series.name + QStringLiteral(" · ") + episode.title;
    movie.streamIcon = series.cover;
    movie.containerExtension = episode.containerExtension;
    movie.rating = series.rating;
    movie.categoryId = series.categoryId;
    return movie;
}

} // namespace

DownloadManager::DownloadManager(
    QNetworkAccessManager *network, std::shared_ptr<const Clock> clock, ShellHooks hooks, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_clock(std::move(clock))
    , m_shell(std::move(hooks))
{
}

QCoro::Task<> DownloadManager::downloadMovie(VodMovie movie, std::optional<QString> urlOverride)
{
    const std::optional<XtreamProfile> profile = m_shell.activeProfile();
    if (!profile)
        co_return;
    QPointer<DownloadManager> alive(this);
    const qint64 id = movie.id;
    traceTv(QStringLiteral("download tap movieId=%1 title=%2").arg(id).arg(quoted(movie.name)));

    // Only a task in the downloading state stops a new start; a completed or failed one falls
    // through and is restarted in its row.
    if (const DownloadTask *running = m_tasks.find(id); running && running->status == DownloadStatus::downloading) {
        traceTv(QStringLiteral("download skipped already-running movieId=%1").arg(id));
        m_shell.showDownloads();
        m_shell.setStatusMessage(QStringLiteral("Download gia in corso: ") + movie.name);
        co_return;
    }

    const QString url = urlOverride.value_or(XtreamClient(*profile, nullptr).vodUrl(movie));
    const QString folder = download::baseDirectory();
    const QString path
        = reserveTarget(folder, download::safeFileName(movie.name), download::safeExtension(movie.containerExtension));
    traceTv(QStringLiteral("download prepared movieId=%1 url=%2 file=%3").arg(id).arg(quoted(url), quoted(path)));

    // Nothing suspends between the running check and this put, so a second tap on the same title
    // already finds it downloading.
    m_tasks.put(id, DownloadTask { movie, DownloadStatus::downloading, 0.0, path, std::nullopt });
    m_shell.showDownloads();
    m_shell.clearSelectedMovie();
    m_shell.setStatusMessage(QStringLiteral("Download avviato: ") + movie.name);

    std::optional<QString> failure;
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(folder)) {
        traceTv(QStringLiteral("download directory ready path=%1").arg(quoted(folder)));
        failure = co_await fetchFirstCandidate(movie, *profile, url, path);
        if (!alive)
            co_return;
    } else {
        failure = QStringLiteral("Impossibile creare la cartella ") + folder;
    }
    // The path is released once the transfer has ended, whether it worked or not; until then
    // another title with the same name must get a numbered one. The early return above can skip
    // this because the set is gone with the object.
    m_busyTargets.remove(path);
    finish(id, movie, path, failure);
}

QCoro::Task<std::optional<QString>> DownloadManager::fetchFirstCandidate(
    VodMovie movie, XtreamProfile profile, QString url, QString path)
{
    QPointer<DownloadManager> alive(this);
    const qint64 id = movie.id;
    const download::TransferLimits limits {
        .connect = scaled(connectTimeout, m_clock->timeScale()),
        .idle = scaled(idleTimeout, m_clock->timeScale()),
    };
    // Turns byte counts into a fraction, 50 of 200 giving 0.25. A length of zero or less gives -1,
    // which marks the total as unknown and avoids a division by zero.
    const auto onProgress = [alive, id](qint64 received, qint64 length) {
        if (alive)
            alive->setProgress(id, length > 0 ? double(received) / double(length) : -1.0);
    };
    std::optional<QString> lastError;
    for (const QString &candidate : download::urlCandidates(url)) {
        traceTv(QStringLiteral("download candidate movieId=%1 url=%2").arg(id).arg(quoted(candidate)));
        traceTv(QStringLiteral("download http start url=%1").arg(quoted(candidate)));
        const download::TransferObserver observer {
            .response =
                [candidate](int status, qint64 length) {
                    traceTv(QStringLiteral("download http response url=%1 status=%2 length=%3")
                                .arg(quoted(candidate))
                                .arg(status)
                                .arg(length));
                },
            .progress = onProgress,
        };
        // Named: GCC 12 destroys a temporary argument of an awaited coroutine call twice.
        download::TransferRequest request { QUrl(candidate), downloadHeaders(profile), path, limits };
        // A failure arrives as an exception; its text is kept and the loop goes on to the next
        // candidate. The first success returns at once with no text, which callers read as
        // completed.
        try {
            const qint64 received = co_await download::fetchToFile(this, std::move(request), observer);
            traceTv(QStringLiteral("download stream complete url=%1 received=%2").arg(quoted(candidate)).arg(received));
            traceTv(QStringLiteral("download candidate ok movieId=%1 url=%2").arg(id).arg(quoted(candidate)));
            co_return std::nullopt;
        } catch (const std::exception &error) {
            lastError = errorText(error);
        }
        traceTv(QStringLiteral("download candidate failed movieId=%1 url=%2 error=%3")
                    .arg(id)
                    .arg(quoted(candidate), quoted(*lastError)));
        if (!alive)
            co_return lastError;
    }
    traceTv(QStringLiteral("download failed all candidates movieId=%1 error=%2")
                .arg(id)
                .arg(quoted(lastError.value_or(QString()))));
    // The fallback text is used only when there was no candidate at all, since each failed one
    // sets lastError.
    co_return lastError.value_or(QStringLiteral("Nessun indirizzo da scaricare"));
}

void DownloadManager::finish(
    qint64 id, const VodMovie &movie, const QString &path, const std::optional<QString> &failure)
{
    const DownloadTask *task = m_tasks.find(id);
    if (!failure) {
        traceTv(QStringLiteral("download completed movieId=%1 file=%2").arg(id).arg(quoted(path)));
        if (task)
            m_tasks.put(id, task->copyWith(DownloadStatus::completed, 1.0));
        m_shell.setStatusMessage(QStringLiteral("Download completato: ") + movie.name);
        return;
    }
    traceTv(QStringLiteral("download final failure movieId=%1 error=%2").arg(id).arg(quoted(*failure)));
    // The stored task is copied before put overwrites its row; without one, a fresh task is built
    // so that the failure still gets a row.
    const DownloadTask base = task ? *task : DownloadTask { movie, DownloadStatus::queued, 0.0, path, std::nullopt };
    m_tasks.put(id, base.copyWith(DownloadStatus::failed, std::nullopt, failure));
    m_shell.setStatusMessage(QStringLiteral("Download non riuscito: ") + movie.name);
}

QCoro::Task<> DownloadManager::downloadSeries(SeriesShow series)
{
    const std::optional<XtreamProfile> profile = m_shell.activeProfile();
    if (!profile)
        co_return;
    QPointer<DownloadManager> alive(this);
    m_shell.setStatusMessage(QStringLiteral("Preparazione download: ") + series.name + QStringLiteral("..."));
    try {
        const XtreamClient client(*profile, m_network, m_clock);
        const SeriesDetailData detail = co_await client.seriesDetail(series);
        if (!alive)
            co_return;
        if (detail.episodes.isEmpty()) {
            m_shell.setStatusMessage(QStringLiteral("Nessun episodio scaricabile per ") + series.name);
            co_return;
        }
        // Refers into detail, which lives in the coroutine frame and so outlasts the uses below.
        const SeriesEpisode &episode = firstEpisode(detail.episodes);
        VodMovie movie = episodeAsMovie(series, episode);
        // Passed as the override, so downloadMovie fetches the episode's address instead of the
        // one it builds for a movie.
        std::optional<QString> url = client.episodeUrl(episode);
        co_await downloadMovie(std::move(movie), std::move(url));
    } catch (const std::exception &error) {
        // Reached when the detail request throws, possibly after the object is gone. A failed
        // transfer does not come here: downloadMovie records it in the task.
        if (alive)
            m_shell.setStatusMessage(QStringLiteral("Download serie non riuscito: ") + errorText(error));
    }
}

void DownloadManager::openDownloadedFile(const DownloadTask &task)
{
    if (task.filePath.isEmpty())
        return;
    // The path is shown rather than handed to another program.
    traceTv(QStringLiteral("open download requested path=%1").arg(quoted(task.filePath)));
    traceTv(QStringLiteral("open download fallback path=%1").arg(quoted(task.filePath)));
    m_shell.setStatusMessage(QStringLiteral("File salvato in: ") + task.filePath);
}

bool DownloadManager::applyHostProgress(const QVariant &arguments)
{
    if (arguments.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariantMap members = arguments.toMap();
    const QVariant idValue = members.value(QStringLiteral("movieId"));
    const QVariant progressValue = members.value(QStringLiteral("progress"));
    // A present member of the wrong type rejects the report, while a missing one is accepted and
    // ignored below: a movieId of "7" returns false, a map with only movieId 7 returns true and
    // changes nothing.
    if ((idValue.isValid() && !isNumber(idValue)) || (progressValue.isValid() && !isNumber(progressValue)))
        return false;
    if (!idValue.isValid() || !progressValue.isValid())
        return true;
    const qint64 id = idValue.toLongLong();
    const DownloadTask *task = m_tasks.find(id);
    // A late report must not touch a task that has already completed or failed.
    if (!task || task->status != DownloadStatus::downloading)
        return true;
    const double reported = progressValue.toDouble();
    // NaN is handled apart because clamp would let it through; 1.7 becomes 1.0 and -1 becomes 0.0.
    const double progress = std::isnan(reported) ? 0.0 : std::clamp(reported, 0.0, 1.0);
    const QString title = task->movie.name;
    m_tasks.put(id, task->copyWith(std::nullopt, progress));
    // 0.456 shows as 46%. The title is appended after arg has run, so a percent sign in it is not
    // taken for a placeholder.
    m_shell.setStatusMessage(progress > 0 ? QStringLiteral("Download %1%: ").arg(std::lround(progress * 100)) + title
                                          : QStringLiteral("Download in preparazione: ") + title);
    return true;
}

QString DownloadManager::reserveTarget(const QString &folder, const QString &name, const QString &extension)
{
    QString path = download::targetPath(folder, name, extension);
    // Looks only at paths held by running downloads, not at the disk. With "Dune.mkv" taken the
    // next is "Dune (2).mkv"; numbering starts at 2 because the plain name counts as the first.
    for (int nth = 2; m_busyTargets.contains(path); ++nth)
        path = download::targetPath(folder, name, extension, nth);
    m_busyTargets.insert(path);
    return path;
}

void DownloadManager::setProgress(qint64 id, double progress)
{
    // A bar shows no finer step than a thousandth; publishing every network
    // chunk would make the views redraw thousands of times per second.
    const DownloadTask *task = m_tasks.find(id);
    // From 0.5 a report of 0.5004 is dropped and 0.502 is published. The first -1 after 0.0
    // passes, while repeated -1 reports differ by 0 and are dropped. Dropping the last small step
    // does no harm, as finish sets 1.0.
    if (task && std::abs(task->progress - progress) >= progressStep)
        m_tasks.put(id, task->copyWith(std::nullopt, progress));
}

} // namespace korvu
