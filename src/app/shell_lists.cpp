// The user's lists and viewing histories of the active profile: loading,
// toggles, history records and the record views the screens show.
#include "app/background_write.h"
#include "app/korvu_native_shell.h"
#include "app/user_lists.h"
#include "app/view_maps.h"

namespace korvu {

namespace {
// Keeps the active profile's favourites, watch-later list and recent histories in memory and
// writes changes back to the preferences store. A change is made in memory and announced first,
// then saved by a coroutine whose result the toggles do not wait for. Store keys are derived from
// the profile, so each profile has its own lists. The screens get records by passing the kept ids
// through the catalogues.
void toggle(QSet<qint64> &set, qint64 id)
{
    // QSet::remove reports whether the id was there: toggling 5 in {3, 5} leaves {3}, and toggling
    // it again puts it back.
    if (!set.remove(id))
        set.insert(id);
}
} // namespace

void KorvuNativeShell::loadUserLists(const XtreamProfile &profile)
{
    const PreferencesStore &store = *m_services.store;
    m_favoriteMovieIds = userlists::readIdSet(store, userlists::favoriteMoviesKey(profile));
    m_favoriteSeriesIds = userlists::readIdSet(store, userlists::favoriteSeriesKey(profile));
    m_watchLaterMovieIds = userlists::readIdSet(store, userlists::watchLaterMoviesKey(profile));
    m_recentLiveIds = userlists::readRecentIds(store, userlists::recentLiveChannelsKey(profile));
    m_recentMovieIds = userlists::readRecentIds(store, userlists::recentMoviesHistoryKey(profile));
    m_recentSeriesIds = userlists::readRecentIds(store, userlists::recentSeriesHistoryKey(profile));
    loadPlaybackProgress(profile);
    // Emitted once, after all lists and the playback progress belong to the new profile, so views
    // do not see a mixture.
    Q_EMIT userListsChanged();
}

// Writes all three sets, whichever one changed, one after the other. Keys and contents are fixed
// before the first wait, so a change of profile in between cannot send one profile's ids to
// another's key.
QCoro::Task<> KorvuNativeShell::persistUserLists()
{
    if (!m_activeProfile)
        co_return;
    auto store = m_services.store;
    // Snapshots: a toggle made while a write waits starts its own write.
    const QList<std::pair<QString, QStringList>> lists { { userlists::favoriteMoviesKey(*m_activeProfile),
                                                             userlists::storedIdSet(m_favoriteMovieIds) },
        { userlists::favoriteSeriesKey(*m_activeProfile), userlists::storedIdSet(m_favoriteSeriesIds) },
        { userlists::watchLaterMoviesKey(*m_activeProfile), userlists::storedIdSet(m_watchLaterMovieIds) } };
    // Named locals only inside co_await: GCC 12 destroys temporaries of a
    // co_await expression twice.
    for (const auto &[key, ids] : lists) {
        QCoro::Task<> write = store->setStringList(key, ids);
        co_await logWriteFailure(std::move(write), key);
    }
}

void KorvuNativeShell::toggleFavoriteMovie(qint64 movieId)
{
    toggle(m_favoriteMovieIds, movieId);
    if (m_tvShell && m_section == AppSection::favorites) {
        // Keep the remote's selection on the shortened list.
        const qsizetype count = favoriteMovies().size();
        // Removing the last of 5 favourites while it is selected leaves a count of 4 and an index
        // of 4, which is moved to 3. This is done before the signal, so listeners find a valid
        // index.
        if (count == 0)
            setSelectionIndex(0);
        else if (m_selectionIndex >= count)
            setSelectionIndex(static_cast<int>(count - 1));
    }
    Q_EMIT userListsChanged();
    persistUserLists();
    // The television browse preview follows the item now under the selection.
    if (m_tvShell && !m_selectedMovie && (m_section == AppSection::movies || m_section == AppSection::favorites))
        previewMovieAt(m_selectionIndex);
}

void KorvuNativeShell::toggleFavoriteSeries(qint64 seriesId)
{
    toggle(m_favoriteSeriesIds, seriesId);
    Q_EMIT userListsChanged();
    persistUserLists();
}

void KorvuNativeShell::toggleWatchLaterMovie(qint64 movieId)
{
    toggle(m_watchLaterMovieIds, movieId);
    Q_EMIT userListsChanged();
    persistUserLists();
}

// Shared by the three histories: the caller names the list through a member pointer and its store
// key through a function. The list is updated and announced before the write starts, and without
// an active profile nothing is recorded.
QCoro::Task<> KorvuNativeShell::recordRecent(
    QList<qint64> KorvuNativeShell::*history, QString (*keyOf)(const XtreamProfile &), qint64 id)
{
    if (!m_activeProfile)
        co_return;
    this->*history = userlists::dedupeRecentId(this->*history, id);
    Q_EMIT userListsChanged();
    // Key and ids are taken before the wait, so the write does not depend on later changes to the
    // profile or the history.
    const QString key = keyOf(*m_activeProfile);
    const QStringList ids = userlists::storedIdList(this->*history);
    QCoro::Task<> write = m_services.store->setStringList(key, ids);
    co_await logWriteFailure(std::move(write), key);
}

QCoro::Task<> KorvuNativeShell::recordRecentLiveChannel(qint64 channelId)
{
    return recordRecent(&KorvuNativeShell::m_recentLiveIds, &userlists::recentLiveChannelsKey, channelId);
}

QCoro::Task<> KorvuNativeShell::recordRecentMovie(qint64 movieId)
{
    return recordRecent(&KorvuNativeShell::m_recentMovieIds, &userlists::recentMoviesHistoryKey, movieId);
}

QCoro::Task<> KorvuNativeShell::recordRecentSeries(qint64 seriesId)
{
    return recordRecent(&KorvuNativeShell::m_recentSeriesIds, &userlists::recentSeriesHistoryKey, seriesId);
}

QList<VodMovie> KorvuNativeShell::favoriteMovies() const
{
    // Favourites and watch-later ids are sets without an order of their own, hence recordsIn; the
    // histories below are ordered lists and go through recordsFor.
    return m_movieCatalog.recordsIn(m_favoriteMovieIds);
}

QList<VodMovie> KorvuNativeShell::watchLaterMovies() const
{
    return m_movieCatalog.recordsIn(m_watchLaterMovieIds);
}

QVariantList KorvuNativeShell::favoriteMovieIdList() const
{
    return views::idList(m_favoriteMovieIds);
}

QVariantList KorvuNativeShell::favoriteSeriesIdList() const
{
    return views::idList(m_favoriteSeriesIds);
}

QVariantList KorvuNativeShell::watchLaterMovieIdList() const
{
    return views::idList(m_watchLaterMovieIds);
}

QList<LiveChannel> KorvuNativeShell::recentLiveChannels() const
{
    return m_channelCatalog.recordsFor(m_recentLiveIds);
}

QList<VodMovie> KorvuNativeShell::recentMovieHistory() const
{
    return m_movieCatalog.recordsFor(m_recentMovieIds);
}

QList<SeriesShow> KorvuNativeShell::recentSeriesHistory() const
{
    return m_seriesCatalog.recordsFor(m_recentSeriesIds);
}

} // namespace korvu
