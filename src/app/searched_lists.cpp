/*
 * Narrows channels, movies and series, each by its own category and all by one key, reading only
 * the given snapshot.
 */
#include "app/searched_lists.h"

namespace korvu::browse {

SearchedLists searchedLists(const SearchInputs &inputs)
{
    return { inputs.channels.filtered(inputs.liveCategoryId, inputs.key),
        inputs.movies.filtered(inputs.movieCategoryId, inputs.key, inputs.movieSort, inputs.favoriteMovieIds),
        inputs.series.filtered(inputs.seriesCategoryId, inputs.key, inputs.seriesSort, inputs.favoriteSeriesIds) };
}

} // namespace korvu::browse
