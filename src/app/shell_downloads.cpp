// Downloads: the shell's side of the download manager, which does the work.
#include "app/korvu_native_shell.h"

#include "app/record_lookup.h"

namespace korvu {

// Links the shell to m_downloads: the hooks give the manager access to the profile, the status
// line and navigation, while the other methods forward requests to it. Requests by id first look
// up the record and do nothing when it is not found.
DownloadManager::ShellHooks KorvuNativeShell::downloadHooks()
{
    // The lambdas capture this, so the hooks must not be called once the shell is gone. The
    // profile is read at each call, so a later change of profile is seen.
    return {
        .activeProfile = [this] { return m_activeProfile; },
        .setStatusMessage = [this](const QString &text) { setStatusMessage(text); },
        .showDownloads =
            [this] {
                setSection(AppSection::downloads);
                setMenuSection(AppSection::downloads);
                setMenuMode(false);
            },
        .clearSelectedMovie = [this] { clearSelectedMovie(); },
    };
}

QCoro::Task<> KorvuNativeShell::downloadMovie(VodMovie movie, std::optional<QString> urlOverride)
{
    return m_downloads.downloadMovie(std::move(movie), std::move(urlOverride));
}

QCoro::Task<> KorvuNativeShell::downloadSeries(SeriesShow series)
{
    return m_downloads.downloadSeries(std::move(series));
}

void KorvuNativeShell::downloadMovie(qint64 movieId)
{
    if (const auto movie = findById(m_movies, movieId))
        downloadMovie(*movie);
}

void KorvuNativeShell::downloadSeries(qint64 seriesId)
{
    if (const auto series = findById(m_series, seriesId))
        downloadSeries(*series);
}

void KorvuNativeShell::openDownloadedFile(qint64 itemId)
{
    // The task is a pointer, null when the manager has no such item.
    if (const DownloadTask *task = m_downloads.task(itemId))
        m_downloads.openDownloadedFile(*task);
}

bool KorvuNativeShell::handleDownloadProgressMessage(const QVariant &arguments)
{
    return m_downloads.applyHostProgress(arguments);
}

} // namespace korvu
