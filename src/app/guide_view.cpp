/*
 * Holds what the guide screen displays and recomputes it from inputs handed in by the caller. A
 * refresh works out three separate results: guide coverage of the first page, the selected
 * channel's position and its day list. Each is compared with the stored one, and its own signal
 * goes out only on a difference. Coverage and position read the channel list held here, so a new
 * list has to be set before the refresh that should reflect it.
 */
#include "app/guide_view.h"

#include "app/guide_programme_view.h"
#include "app/guide_rules.h"

namespace korvu {

void GuideView::setChannels(const QList<LiveChannel> &channels)
{
    m_channels.setItems(channels);
}

void GuideView::refresh(const std::optional<LiveChannel> &selected, const QHash<qint64, QList<EpgProgramme>> &stored,
    int dayOffset, const QDateTime &now)
{
    refreshCoverage(stored);
    refreshSelectedPosition(selected);
    refreshDay(selected, stored, dayOffset, now);
}

void GuideView::refreshCoverage(const QHash<qint64, QList<EpgProgramme>> &stored)
{
    // A list shorter than one page gives all its channels, so the page count can be below the page
    // size.
    const QList<LiveChannel> page = channels().mid(0, guide::pageSize);
    const int covered = guide::coveredChannelCount(page, stored);
    if (covered == m_coveredChannelCount && page.size() == m_pageChannelCount)
        return;
    // Both fields are set before the signal, because a slot connected directly reads them during
    // the emit.
    m_coveredChannelCount = covered;
    m_pageChannelCount = static_cast<int>(page.size());
    Q_EMIT coverageChanged();
}

void GuideView::refreshSelectedPosition(const std::optional<LiveChannel> &selected)
{
    const QList<LiveChannel> &all = channels();
    const auto found = selected
        ? std::find_if(all.cbegin(), all.cend(), [&](const LiveChannel &channel) { return channel.id == selected->id; })
        : all.cend();
    // No selection and a selected channel missing from the list both end up as -1, so going from
    // one to the other emits nothing.
    const int position = found == all.cend() ? -1 : static_cast<int>(found - all.cbegin());
    if (position == m_selectedPosition)
        return;
    m_selectedPosition = position;
    Q_EMIT selectedPositionChanged();
}

void GuideView::refreshDay(const std::optional<LiveChannel> &selected, const QHash<qint64, QList<EpgProgramme>> &stored,
    int dayOffset, const QDateTime &now)
{
    // The id is compared along with the day because two channels without programmes have equal,
    // empty day lists.
    const std::optional<qint64> channelId = selected ? std::optional(selected->id) : std::nullopt;
    QList<EpgProgramme> day;
    int liveIndex = -1;
    bool hasGuide = false;
    if (selected) {
        const QList<EpgProgramme> channelGuide = stored.value(selected->id);
        const QDateTime dayStart = guide::guideDayStart(dayOffset, now);
        day = guide::programmesForGuideDay(channelGuide, dayStart, guide::guideDayEnd(dayStart));
        liveIndex = guide::guideLiveProgrammeIndex(day, dayOffset, now);
        // Taken from the whole stored guide, so an empty day can be told from a channel without
        // any guide.
        hasGuide = !channelGuide.isEmpty();
    }
    // The clock alone moves only the progress of the programme on air; that
    // is no reason to rebuild the list a view shows.
    if (channelId == m_channelId && dayOffset == m_dayOffset && day == m_day && liveIndex == m_liveIndex
        && hasGuide == m_channelHasGuide)
        return;
    m_channelId = channelId;
    m_dayOffset = dayOffset;
    m_day = day;
    // The maps are built from the same day list as the live index, so the index points at the
    // right map.
    m_programmes = selected ? guide::programmeMaps(*selected, day, now) : QVariantList();
    m_liveIndex = liveIndex;
    m_channelHasGuide = hasGuide;
    Q_EMIT dayChanged();
}

} // namespace korvu
