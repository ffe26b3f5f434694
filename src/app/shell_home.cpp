// The television home's continue-watching hero: which title it offers and
// what its button does.
#include "app/korvu_native_shell.h"
#include "app/view_maps.h"

namespace korvu {

// Picks the title for the home screen's hero from progress, histories and the last play, presents
// it as a map and acts on it.
std::optional<TvHomeHeroTarget> KorvuNativeShell::buildTvHomeHeroTarget() const
{
    return korvu::buildTvHomeHeroTarget({ m_lastVodPlay, m_movies, m_series, m_movieProgress, m_episodeProgress,
        recentMovieHistory(), recentSeriesHistory() });
}

QVariantMap KorvuNativeShell::tvHomeHeroMap() const
{
    return views::tvHomeHeroMap(buildTvHomeHeroTarget());
}

void KorvuNativeShell::activateTvHomeHero()
{
    // Worked out again on activation, so the action follows the present state, not the map handed
    // out earlier.
    const std::optional<TvHomeHeroTarget> target = buildTvHomeHeroTarget();
    if (!target)
        return;
    switch (target->action) {
    case TvHomeHeroTarget::Action::playMovie:
        playMovieById(target->itemId);
        break;
    case TvHomeHeroTarget::Action::continueSeries:
        // A missing episode id is passed on as 0.
        continueSeriesById(target->itemId, target->episodeId.value_or(0));
        break;
    case TvHomeHeroTarget::Action::openSeries:
        changeSection(static_cast<int>(AppSection::series));
        openSeriesById(target->itemId);
        break;
    }
}

} // namespace korvu
