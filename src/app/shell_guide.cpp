// The guide page of the guide screen: the programmes of up to 80 channels of
// the guide's category, from the provider's XMLTV document and, for channels
// it leaves thin, from the per-channel listings; the guide day and category.
#include "app/error_text.h"
#include "app/guide_rules.h"
#include "app/korvu_native_shell.h"
#include "platform/worker_task.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace korvu {

namespace {

// Every channel's stored programmes with the incoming ones merged in: a page
// of a large guide takes longer than a frame, so it runs on the pool.
ChannelProgrammes mergedGuides(const ChannelProgrammes &stored, const ChannelProgrammes &incoming)
{
    // The result holds only the channels of the incoming answer; a channel with nothing stored is
    // merged with an empty list.
    ChannelProgrammes merged;
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it)
        merged.insert(it.key(), guide::mergeProgrammes(stored.value(it.key()), it.value()));
    return merged;
}
using guide::pageSize;
// Per-channel listings cost up to three requests each; panels rate-limit them.
constexpr qsizetype fallbackLimit = 24;
// Scaled by the clock's timeScale before use, so this is the pause at a scale of 1.
constexpr std::chrono::milliseconds fallbackPause { 120 };
} // namespace

QList<LiveChannel> KorvuNativeShell::epgChannels() const
{
    const QList<LiveChannel> playable = playableLiveChannels();
    const QString categoryId = validLiveCategoryId();
    // An empty category id means no filter: all playable channels are shown.
    if (categoryId.isEmpty())
        return playable;
    QList<LiveChannel> inCategory;
    std::copy_if(playable.cbegin(), playable.cend(), std::back_inserter(inCategory),
        [&](const LiveChannel &channel) { return channel.categoryId == categoryId; });
    return inCategory;
}

// Cuts the stored programmes down to the day chosen by m_guideDayOffset. The indexes used for
// programme selection refer to this list, so they change meaning when the offset does.
QList<EpgProgramme> KorvuNativeShell::epgGuideProgrammes(const LiveChannel &channel) const
{
    const QDateTime dayStart = guide::guideDayStart(m_guideDayOffset, m_services.clock->now());
    return guide::programmesForGuideDay(m_guideProgrammes.value(channel.id), dayStart, guide::guideDayEnd(dayStart));
}

// Takes a snapshot of the guide for just the channels given. loadEpgPage merges against it off the
// main flow and later compares it with the guide to notice entries replaced in between.
ChannelProgrammes KorvuNativeShell::storedProgrammesOf(const ChannelProgrammes &channels) const
{
    ChannelProgrammes stored;
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        stored.insert(it.key(), m_guideProgrammes.value(it.key()));
    return stored;
}

void KorvuNativeShell::mergeIntoGuide(qint64 channelId, const QList<EpgProgramme> &programmes)
{
    m_guideProgrammes.insert(channelId, guide::mergeProgrammes(m_guideProgrammes.value(channelId), programmes));
    Q_EMIT guideProgrammesChanged();
}

// Works in two stages: one XMLTV request for the whole page, then single requests for channels
// whose coverage is still shallow. A failed first stage does not end the load. After each wait,
// current() is checked before the guide or the status is touched.
QCoro::Task<> KorvuNativeShell::loadEpgPage(bool force)
{
    if (!m_activeProfile || m_liveChannels.isEmpty())
        co_return;
    // Raising the serial retires the load before it: if that one holds 4 and this one takes 5, its
    // next check fails.
    const int serial = ++m_guideLoadSerial;
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    // A newer page load, a category change or a change of profile makes this
    // one stop silently.
    const auto current = [&] { return ticket.isCurrent() && m_guideLoadSerial == serial; };
    setGuideLoading(true);
    setStatusMessage(QStringLiteral("Caricamento guida TV..."));

    const XtreamClient client = clientFor(*m_activeProfile);
    const QList<LiveChannel> channels = epgChannels().mid(0, pageSize);
    const QString channelCount = QString::number(channels.size());
    // The serial is already raised here, so an older load will not clear the loading flag; this
    // one has to.
    if (channels.isEmpty()) {
        setGuideLoading(false);
        setStatusMessage(QStringLiteral("Guida TV: nessun canale per la categoria selezionata."));
        co_return;
    }
    // Stored programmes are dropped before the snapshot is taken, so a forced reload merges into
    // empty lists.
    if (force) {
        for (const LiveChannel &channel : channels)
            m_guideProgrammes.remove(channel.id);
        Q_EMIT guideProgrammesChanged();
    }
    setStatusMessage(QStringLiteral("Guida TV: caricamento XMLTV..."));

    qsizetype mapped = 0;
    std::optional<QString> xmlTvError;
    try {
        const ChannelProgrammes answer = co_await client.xmlTvEpgForChannels(channels);
        if (!current())
            co_return;
        const ChannelProgrammes stored = storedProgrammesOf(answer);
        // Captures copies, so the worker never reads m_guideProgrammes while the shell may be
        // changing it. QList shares its data, which keeps the copies cheap.
        auto merge = [stored, answer] { return mergedGuides(stored, answer); };
        const ChannelProgrammes merged = co_await worker::run(std::move(merge));
        if (!current())
            co_return;
        co_await m_framePacer.betweenFrames();
        if (!current())
            co_return;
        qsizetype xmlProgrammes = 0;
        for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
            // A channel's guide stored meanwhile (its own load) is merged again.
            const QList<EpgProgramme> latest = m_guideProgrammes.value(it.key());
            // Two lists share storage as long as neither was replaced or changed, so this detects
            // an update without comparing programmes. If the entry did change, inserting the
            // worker's result would lose the newer programmes.
            const bool unchanged = latest.isSharedWith(stored.value(it.key()));
            m_guideProgrammes.insert(
                it.key(), unchanged ? merged.value(it.key()) : guide::mergeProgrammes(latest, it.value()));
            xmlProgrammes += it.value().size();
        }
        mapped = answer.size();
        Q_EMIT guideProgrammesChanged();
        setStatusMessage(
            QStringLiteral("XMLTV: %1/%2 canali, %3 programmi").arg(mapped).arg(channelCount).arg(xmlProgrammes));
    } catch (const std::exception &error) {
        if (!current())
            co_return;
        // Kept for the final message, which uses it only if the fallback finds nothing either.
        xmlTvError = errorText(error);
        setStatusMessage(QStringLiteral("XMLTV non caricato: ") + *xmlTvError);
    }

    QList<LiveChannel> thin;
    const QDateTime now = m_services.clock->now();
    for (const LiveChannel &channel : channels) {
        if (guide::epgCoverageIsShallow(m_guideProgrammes.value(channel.id), now))
            thin.append(channel);
    }
    // Channels with enough coverage count as done from the start. With 80 channels of which 30 are
    // thin, it begins at 50 and can reach 74, since at most 24 are fetched.
    qsizetype done = channels.size() - thin.size();
    int fromProvider = 0;
    int rateLimited = 0;
    const auto pause = std::chrono::milliseconds(qRound64(fallbackPause.count() * m_services.clock->timeScale()));
    const QList<LiveChannel> fallbackChannels = thin.mid(0, fallbackLimit);
    for (const LiveChannel &channel : fallbackChannels) {
        if (!current())
            co_return;
        try {
            QList<EpgProgramme> listings = co_await client.simpleEpg(channel);
            // The second request is made only when the first gave no programmes.
            if (listings.isEmpty())
                listings = co_await client.shortEpg(channel);
            if (!current())
                co_return;
            if (!listings.isEmpty()) {
                mergeIntoGuide(channel.id, listings);
                ++fromProvider;
            }
            // An empty answer counts as done too; a failed request does not, as it leaves through
            // the catch.
            ++done;
            setStatusMessage(QStringLiteral("Guida TV fallback: %1/%2 canali (%3 da API provider)")
                                 .arg(done)
                                 .arg(channelCount)
                                 .arg(fromProvider));
        } catch (const std::exception &error) {
            if (!current())
                co_return;
            const QString text = errorText(error);
            // Rate limiting is only counted for the message; the loop goes on to the next channel.
            if (text.contains(QLatin1String("HTTP 429")))
                ++rateLimited;
            const QString count = rateLimited > 0 ? QStringLiteral(" (%1 rate limit)").arg(rateLimited) : QString();
            setStatusMessage(QStringLiteral("Guida TV fallback limitato") + count + QStringLiteral(": ") + text);
        }
        // Outside the try block, so the pause also follows a failed request.
        co_await QCoro::sleepFor(pause);
    }
    if (!current())
        co_return;

    // Counts what the guide now holds for the page, including programmes from earlier loads, not
    // just what this one brought.
    qsizetype total = 0;
    for (const LiveChannel &channel : channels)
        total += m_guideProgrammes.value(channel.id).size();
    setGuideLoading(false);
    if (total >= 1)
        setStatusMessage(QStringLiteral("Guida TV caricata (%1 programmi)").arg(total));
    else if (!xmlTvError)
        setStatusMessage(QStringLiteral("XMLTV caricato, ma nessun programma futuro mappato (%1/%2 canali).")
                             .arg(mapped)
                             .arg(channelCount));
    else
        setStatusMessage(QStringLiteral("XMLTV non caricato: ") + *xmlTvError);
}

// The stored programmes stay the same, but the signal is needed because epgGuideProgrammes depends
// on the offset.
void KorvuNativeShell::setGuideDayOffset(int offset)
{
    if (m_guideDayOffset == offset)
        return;
    m_guideDayOffset = offset;
    Q_EMIT guideProgrammesChanged();
}

void KorvuNativeShell::setEpgGuideDayOffset(int offset)
{
    // The range runs from the channel's lookback to tomorrow: with 3 days of lookback, -5 becomes
    // -3 and 2 becomes 1. The comparison below uses the limited value, so pushing past the end
    // changes nothing.
    if (m_selectedChannel)
        offset = std::clamp(offset, -guide::guideLookbackDays(*m_selectedChannel), 1);
    if (offset == m_guideDayOffset)
        return;
    setGuideDayOffset(offset);
    if (!m_selectedChannel)
        return;
    // The old index referred to another day's list, so it is chosen anew.
    setSelectedProgrammeIndex(defaultProgrammeIndexFor(*m_selectedChannel));
    if (epgGuideProgrammes(*m_selectedChannel).isEmpty())
        loadChannelEpg(*m_selectedChannel);
}

void KorvuNativeShell::setEpgCategory(const QString &categoryId)
{
    if (m_liveCategoryId == categoryId)
        return;
    // Stops a page load still running for the previous category at its next check.
    ++m_guideLoadSerial;
    m_liveCategoryId = categoryId;
    setSelectionIndex(0);
    setChannelProgrammes({});
    setGuideDayOffset(0);
    Q_EMIT browseFiltersChanged();
    reloadEpgAfterCategoryChange();
}

QCoro::Task<> KorvuNativeShell::reloadEpgAfterCategoryChange()
{
    // The shell may be destroyed while the page loads, so the pointer is tested before a member is
    // used again.
    QPointer<KorvuNativeShell> alive(this);
    for (const LiveChannel &channel : epgChannels())
        m_guideProgrammes.remove(channel.id);
    Q_EMIT guideProgrammesChanged();
    co_await loadEpgPage(false);
    if (alive)
        previewEpgChannelAt(0);
}

void KorvuNativeShell::enterGuideSection(bool again)
{
    if (again) {
        loadEpgPage(true);
        return;
    }
    loadEpgPage();
    // The page load is not awaited, so the first channel is previewed while requests are still
    // under way.
    previewEpgChannelAt(0);
}

void KorvuNativeShell::refreshGuideView()
{
    m_guideView.refresh(m_selectedChannel, m_guideProgrammes, m_guideDayOffset, m_services.clock->now());
}

} // namespace korvu
