#pragma once

#include "app/catalog_filters.h"

// The three browse lists a search narrows, computed from a snapshot of what
// they depend on. The snapshot shares its catalogues with the shell's, so it
// can be taken to a worker thread while the user keeps typing.
namespace korvu::browse {

struct SearchInputs
{
    ChannelCatalog channels;
    MovieCatalog movies;
    SeriesCatalog series;
    QString key;
    // Already a valid one (see validLiveCategoryId).
    QString liveCategoryId;
    QString movieCategoryId;
    QString seriesCategoryId;
    QString movieSort;
    QString seriesSort;
    QSet<qint64> favoriteMovieIds;
    QSet<qint64> favoriteSeriesIds;
};

struct SearchedLists
{
    QList<LiveChannel> live;
    QList<VodMovie> movies;
    QList<SeriesShow> series;
};

SearchedLists searchedLists(const SearchInputs &inputs);

} // namespace korvu::browse
