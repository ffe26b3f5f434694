// The guide of one channel: loading it from the three provider sources, the
// selected channel and programme, and the programmes around now that the
// live screen shows.
#include "app/error_text.h"
#include "app/guide_programme_view.h"
#include "app/guide_rules.h"
#include "app/korvu_native_shell.h"
#include "app/record_lookup.h"

namespace korvu {

// Fetches and stores the programmes of a single channel and keeps the selected channel, the
// selected programme and the live screen's list in step with them. A load merges up to three
// answers into a working copy and hands it to storeChannelGuide, which is the point where the
// shared guide changes. Selection methods work on indexes into the programmes of the chosen guide
// day, while the live methods cut a window out of m_channelProgrammes. The active profile and
// m_channelGuideLoadingId must both still match after the awaits, or the result is not stored.
QCoro::Task<> KorvuNativeShell::loadChannelEpg(LiveChannel channel)
{
    if (!m_activeProfile)
        co_return;
    const qint64 key = channel.id;
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    // The last channel asked for, of the profile still active, wins: an older
    // load drops its result.
    const auto current = [&] { return ticket.isCurrent() && m_channelGuideLoadingId == key; };
    QList<EpgProgramme> working = m_guideProgrammes.value(key);
    m_channelGuideLoadingId = key;
    setGuideLoading(true);

    std::optional<QString> firstError;
    try {
        const XtreamClient client = clientFor(*m_activeProfile);
        // One source after the other, merged in this order on top of what was
        // stored, so a reload never loses what an earlier one found.
        try {
            const QList<EpgProgramme> table = co_await client.simpleEpg(channel);
            working = guide::mergeProgrammes(working, table);
        } catch (const std::exception &error) {
            firstError = errorText(error);
        }
        if (!ticket.isCurrent())
            co_return;
        try {
            const QList<EpgProgramme> listing = co_await client.shortEpg(channel);
            working = guide::mergeProgrammes(working, listing);
        } catch (const std::exception &error) {
            // The earliest failure is kept: if both requests fail, the message carries the text
            // from simpleEpg, not the one from shortEpg.
            if (!firstError)
                firstError = errorText(error);
        }
        if (!ticket.isCurrent())
            co_return;
        try {
            const QList<LiveChannel> only { channel };
            const ChannelProgrammes answer = co_await client.xmlTvEpgForChannels(only);
            if (const QList<EpgProgramme> xml = answer.value(key); !xml.isEmpty())
                working = guide::mergeProgrammes(working, xml);
        } catch (...) {
            // The guide page reports XMLTV failures; a channel load does without.
        }
        if (current())
            storeChannelGuide(channel, working, firstError);
    } catch (const std::exception &error) {
        if (current())
            setStatusMessage(QStringLiteral("EPG non caricato: ") + errorText(error));
    }
    // A load that has been overtaken leaves the flag alone, because the newer one is still running
    // and will clear it.
    if (current())
        setGuideLoading(false);
}

void KorvuNativeShell::loadChannelEpg(qint64 streamId)
{
    // An unknown id does nothing. The coroutine takes its channel by value, so the record survives
    // in its frame while the requests run.
    if (const auto channel = findById(m_liveChannels, streamId))
        loadChannelEpg(*channel);
}

// Replaces the channel's entry, so the caller must pass the already merged list. The insert comes
// before the index is chosen, because defaultProgrammeIndexFor reads the stored guide. An error is
// shown only when there are no programmes at all; a partial success stays quiet.
void KorvuNativeShell::storeChannelGuide(
    const LiveChannel &channel, const QList<EpgProgramme> &programmes, const std::optional<QString> &firstError)
{
    // A load can be asked for by id for a channel that is not selected; its programmes are stored
    // but must not replace those of the live screen.
    const bool selected = m_selectedChannel && m_selectedChannel->id == channel.id;
    m_guideProgrammes.insert(channel.id, programmes);
    Q_EMIT guideProgrammesChanged();
    if (selected) {
        setChannelProgrammes(programmes);
        setSelectedProgrammeIndex(defaultProgrammeIndexFor(channel));
    }
    if (programmes.isEmpty() && firstError)
        setStatusMessage(QStringLiteral("EPG non caricato: ") + *firstError);
}

// The index counts within the programmes of the current guide day, not within everything stored
// for the channel.
int KorvuNativeShell::defaultProgrammeIndexFor(const LiveChannel &channel) const
{
    return guide::epgLiveOrNextIndex(epgGuideProgrammes(channel), m_services.clock->now());
}

void KorvuNativeShell::selectGuideChannel(const LiveChannel &channel)
{
    setSelectedChannel(channel);
}

std::optional<EpgProgramme> KorvuNativeShell::selectedGuideProgrammeFor(const std::optional<LiveChannel> &channel) const
{
    if (!channel)
        return std::nullopt;
    const QList<EpgProgramme> day = epgGuideProgrammes(*channel);
    if (day.isEmpty())
        return std::nullopt;
    // The index may come from a longer list. With 5 programmes, index 7 gives the last one (4) and
    // -1 gives the first. The empty check above is needed because the upper bound would otherwise
    // be -1.
    return day.at(std::clamp<qsizetype>(m_selectedProgrammeIndex, 0, day.size() - 1));
}

void KorvuNativeShell::previewEpgChannelAt(int index)
{
    const QList<LiveChannel> channels = epgChannels();
    if (channels.isEmpty())
        return;
    const int i = std::clamp(index, 0, static_cast<int>(channels.size()) - 1);
    const LiveChannel channel = channels.at(i);
    const QList<EpgProgramme> stored = m_guideProgrammes.value(channel.id);
    // Stored programmes alone are not enough: coverage that is shallow from the present moment on
    // still calls for a load.
    const bool complete = !stored.isEmpty() && !guide::epgCoverageIsShallow(stored, m_services.clock->now());
    // Compared before selectGuideChannel below changes the selection; afterwards the channel would
    // match itself.
    const bool alreadySelected = m_selectedChannel && m_selectedChannel->id == channel.id;

    setSelectionIndex(i);
    selectGuideChannel(channel);
    setSelectedProgrammeIndex(defaultProgrammeIndexFor(channel));
    setStatusMessage(QStringLiteral("Guida TV: ") + channel.name);
    // The load is skipped only for a channel that was already selected and has deep enough
    // coverage.
    if (!alreadySelected || !complete)
        loadChannelEpg(channel);
}

void KorvuNativeShell::moveEpgProgrammeSelection(int step)
{
    if (!m_selectedChannel)
        return;
    const QList<EpgProgramme> day = epgGuideProgrammes(*m_selectedChannel);
    if (day.isEmpty())
        return;
    // Steps stop at the ends: from index 3 of 5 programmes, a step of 4 lands on 4, and a further
    // step forward returns below without a new message.
    const int j = std::clamp(m_selectedProgrammeIndex + step, 0, static_cast<int>(day.size()) - 1);
    if (j == m_selectedProgrammeIndex)
        return;
    setSelectedProgrammeIndex(j);
    setStatusMessage(
        QStringLiteral("Guida TV: ") + m_selectedChannel->name + QStringLiteral(" - ") + day.at(j).title.trimmed());
}

EpgProgramme KorvuNativeShell::resolveGuideProgramme(const LiveChannel &channel, const EpgProgramme &programme) const
{
    // Searches all stored days of the channel, not just the guide day on show.
    return guide::resolveGuideProgramme(m_guideProgrammes.value(channel.id), programme);
}

EpgProgramme KorvuNativeShell::enrichProgramme(const LiveChannel &channel, const EpgProgramme &programme) const
{
    return guide::enrichProgramme(m_guideProgrammes.value(channel.id), programme);
}

void KorvuNativeShell::setChannelProgrammes(QList<EpgProgramme> programmes)
{
    m_channelProgrammes = std::move(programmes);
    Q_EMIT liveProgrammesChanged();
}

// The caller passes the time so that the window and whatever is marked in it are worked out for
// the same instant.
QList<EpgProgramme> KorvuNativeShell::liveProgrammeWindow(const QDateTime &now) const
{
    if (!m_selectedChannel)
        return {};
    return guide::contextualEpgWindowForChannel(*m_selectedChannel, m_channelProgrammes, now);
}

QVariantList KorvuNativeShell::liveProgrammes() const
{
    if (!m_selectedChannel)
        return {};
    const QDateTime now = m_services.clock->now();
    return guide::programmeMaps(*m_selectedChannel, liveProgrammeWindow(now), now);
}

int KorvuNativeShell::liveProgrammeMarkedIndex() const
{
    const QDateTime now = m_services.clock->now();
    const QList<EpgProgramme> window = liveProgrammeWindow(now);
    const int index = guide::epgLiveOrNextIndex(window, now);
    // The index may point to the next programme rather than a running one, so it is checked again;
    // -1 means nothing is marked. The empty test must come first, as it protects the at() call.
    return !window.isEmpty() && guide::epgIsLiveNow(window.at(index), now) ? index : -1;
}

} // namespace korvu
