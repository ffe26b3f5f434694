// Browsing: the selected categories and sort modes, and the browse lists the
// screens show, refreshed whenever one of their inputs changes.
#include "app/korvu_native_shell.h"
#include "platform/worker_task.h"

namespace korvu {

void KorvuNativeShell::connectBrowseLists()
{
    connect(this, &KorvuNativeShell::catalogChanged, this, &KorvuNativeShell::rebuildCatalogIndexes);
    connect(this, &KorvuNativeShell::genreCachesChanged, this, [this] {
        m_movieCatalog.setGenres(m_movieGenreCache);
        m_seriesCatalog.setGenres(m_seriesGenreCache);
        refreshBrowseLists();
    });
    for (const auto signal : { &KorvuNativeShell::userListsChanged, &KorvuNativeShell::browseFiltersChanged,
             &KorvuNativeShell::sectionChanged })
        connect(this, signal, this, &KorvuNativeShell::refreshBrowseLists);
    // Each letter typed: only the lists the search filters.
    connect(this, &KorvuNativeShell::searchQueryChanged, this, &KorvuNativeShell::searchInBackground);
    for (const auto signal : { &KorvuNativeShell::catalogChanged, &KorvuNativeShell::userListsChanged,
             &KorvuNativeShell::playbackProgressChanged })
        connect(this, signal, this, &KorvuNativeShell::tvHomeHeroChanged);
    for (const auto signal : { &KorvuNativeShell::guideProgrammesChanged, &KorvuNativeShell::selectedChannelChanged })
        connect(this, signal, this, &KorvuNativeShell::refreshGuideView);
}

void KorvuNativeShell::rebuildCatalogIndexes()
{
    // A load replaces one list at a time, so only the lists that are no longer
    // the ones indexed (an indexed list shares its data with the shell's until
    // the shell's changes) are indexed again.
    if (!m_channelCatalog.channels().isSharedWith(m_liveChannels))
        m_channelCatalog = browse::ChannelCatalog(m_liveChannels);
    if (!m_movieCatalog.items().isSharedWith(m_movies)) {
        m_movieCatalog = browse::MovieCatalog(m_movies);
        m_movieCatalog.setGenres(m_movieGenreCache);
    }
    if (!m_seriesCatalog.items().isSharedWith(m_series)) {
        m_seriesCatalog = browse::SeriesCatalog(m_series);
        m_seriesCatalog.setGenres(m_seriesGenreCache);
    }
    m_liveCategoryListModel.setCategories(m_liveCategories);
    m_movieCategoryListModel.setCategories(m_movieCategories);
    m_seriesCategoryListModel.setCategories(m_seriesCategories);
    m_recentlyAddedListModel.setItems(m_movies.first(std::min(m_movies.size(), browse::listLimit)));
    refreshBrowseLists();
}

void KorvuNativeShell::applyCatalogUpdate(CatalogUpdate update, CatalogUpdateIndexes indexes)
{
    // The lists and indexes replaced go to the pool to be freed there; the
    // update's emptied members carry them.
    const auto take = [](auto &target, auto &source) {
        if (source)
            std::swap(target, *source);
    };
    take(m_liveCategories, update.liveCategories);
    take(m_movieCategories, update.movieCategories);
    take(m_seriesCategories, update.seriesCategories);
    take(m_liveChannels, update.liveChannels);
    take(m_movies, update.movies);
    take(m_series, update.series);
    // Each index shares its list's data, so the rebuild below keeps them.
    take(m_channelCatalog, indexes.channels);
    take(m_movieCatalog, indexes.movies);
    take(m_seriesCatalog, indexes.series);
    Q_EMIT catalogChanged();
    worker::release(std::move(update));
    worker::release(std::move(indexes));
}

browse::SearchInputs KorvuNativeShell::searchInputs() const
{
    return { m_channelCatalog, m_movieCatalog, m_seriesCatalog, browse::searchKey(m_searchQuery), validLiveCategoryId(),
        m_movieCategoryId, m_seriesCategoryId, m_movieSort, m_seriesSort, m_favoriteMovieIds, m_favoriteSeriesIds };
}

void KorvuNativeShell::showSearchedLists(const browse::SearchedLists &lists)
{
    m_liveListModel.setItems(lists.live);
    m_movieListModel.setItems(lists.movies);
    m_seriesListModel.setItems(lists.series);
}

void KorvuNativeShell::refreshSearchedLists()
{
    m_shownSearchSerial = ++m_searchSerial;
    showSearchedLists(browse::searchedLists(searchInputs()));
}

void KorvuNativeShell::searchInBackground()
{
    ++m_searchSerial;
    if (!m_searchRunning)
        runBackgroundSearches();
}

QCoro::Task<> KorvuNativeShell::runBackgroundSearches()
{
    QPointer<KorvuNativeShell> alive(this);
    m_searchRunning = true;
    // Letters typed while a search runs are searched together afterwards.
    while (m_shownSearchSerial != m_searchSerial) {
        const quint64 serial = m_searchSerial;
        auto search = [inputs = searchInputs()] { return browse::searchedLists(inputs); };
        const browse::SearchedLists lists = co_await worker::run(std::move(search));
        if (!alive)
            co_return;
        // Swapped in between two frames: the window never waits for one
        // being drawn to take the new rows.
        co_await m_framePacer.betweenFrames();
        if (!alive)
            co_return;
        if (serial == m_searchSerial) {
            m_shownSearchSerial = serial;
            showSearchedLists(lists);
        }
    }
    m_searchRunning = false;
}

void KorvuNativeShell::refreshBrowseLists()
{
    refreshSearchedLists();
    m_favoriteMovieListModel.setItems(favoriteMovies());
    m_watchLaterListModel.setItems(watchLaterMovies());
    m_recentLiveListModel.setItems(recentLiveChannels());
    m_recentMovieListModel.setItems(recentMovieHistory());
    m_recentSeriesListModel.setItems(recentSeriesHistory());
    m_guideView.setChannels(epgChannels());
    refreshGuideView();
}

QString KorvuNativeShell::validLiveCategoryId() const
{
    return browse::validLiveCategoryId(m_liveCategoryId, m_liveCategories);
}

QList<LiveChannel> KorvuNativeShell::playableLiveChannels() const
{
    return m_channelCatalog.playable();
}

QList<LiveChannel> KorvuNativeShell::filteredLive() const
{
    return m_liveListModel.items();
}

QList<VodMovie> KorvuNativeShell::filteredMovies() const
{
    return m_movieListModel.items();
}

QList<SeriesShow> KorvuNativeShell::filteredSeries() const
{
    return m_seriesListModel.items();
}

QList<VodMovie> KorvuNativeShell::currentMovieBrowseList() const
{
    return m_section == AppSection::favorites ? favoriteMovies() : filteredMovies();
}

QString KorvuNativeShell::movieBrowseMeta(qint64 movieId) const
{
    for (const VodMovie &movie : m_movies) {
        if (movie.id == movieId)
            return browse::movieBrowseMeta(movie, m_movieCategories);
    }
    return {};
}

QString KorvuNativeShell::seriesBrowseMeta(qint64 seriesId) const
{
    for (const SeriesShow &show : m_series) {
        if (show.id == seriesId)
            return browse::seriesBrowseMeta(show, m_seriesCategories);
    }
    return {};
}

QString KorvuNativeShell::catalogSortLabel(const QString &mode)
{
    return browse::catalogSortLabel(mode);
}

QString KorvuNativeShell::liveCategoryName(const QString &categoryId) const
{
    return browse::categoryName(m_liveCategories, categoryId);
}

QString KorvuNativeShell::movieCategoryName(const QString &categoryId) const
{
    return browse::categoryName(m_movieCategories, categoryId);
}

QString KorvuNativeShell::seriesCategoryName(const QString &categoryId) const
{
    return browse::categoryName(m_seriesCategories, categoryId);
}

// A new category starts at its first item, which is then previewed: always
// for channels, on the television for movies and series (the desktop grids
// have no preview).
void KorvuNativeShell::setLiveCategory(const QString &categoryId)
{
    m_liveCategoryId = categoryId;
    setChannelProgrammes({});
    setSelectionIndex(0);
    Q_EMIT browseFiltersChanged();
    previewLiveChannelAt(0);
}

void KorvuNativeShell::setMovieCategory(const QString &categoryId)
{
    m_movieCategoryId = categoryId;
    setSelectionIndex(0);
    Q_EMIT browseFiltersChanged();
    if (m_tvShell)
        previewMovieAt(0);
}

void KorvuNativeShell::setSeriesCategory(const QString &categoryId)
{
    m_seriesCategoryId = categoryId;
    setSelectionIndex(0);
    Q_EMIT browseFiltersChanged();
    if (m_tvShell)
        previewSeriesAt(0);
}

void KorvuNativeShell::setMovieSort(const QString &mode)
{
    m_movieSort = mode;
    Q_EMIT browseFiltersChanged();
}

void KorvuNativeShell::setSeriesSort(const QString &mode)
{
    m_seriesSort = mode;
    Q_EMIT browseFiltersChanged();
}

} // namespace korvu
