// Turning a chosen guide programme into playback: the one on air plays the
// live channel, a finished one inside the channel's archive is replayed from
// the provider's catch-up addresses, tried one after the other.
#include "app/korvu_native_shell.h"
#include "app/media_open_options.h"
#include "domain/catchup.h"
#include "platform/console_log.h"
#include "platform/stream_url_mask.h"

#include <chrono>

namespace korvu {

namespace {
// A replay address counts only once it shows a picture within this time.
constexpr std::chrono::seconds replayValidationTimeout { 9 };

// Masking happens here, so callers can pass complete stream addresses.
void traceCatchup(const QString &line)
{
    qCInfo(logCatchup).noquote() << QStringLiteral("[korvu:catchup] ") + maskStreamCredentials(line);
}

// Swaps the two containers; anything that is not "ts" gives "ts".
QString otherContainer(const QString &container)
{
    return container == QLatin1String("ts") ? QStringLiteral("m3u8") : QStringLiteral("ts");
}
} // namespace

// Collects the addresses for the profile's own container and then for the other one, dropping
// repeats while keeping the first occurrence. A profile with m3u8 lists its m3u8 addresses before
// the ts ones, until the platform sort decides the final order. An active profile is required, as
// it is dereferenced without a check.
QStringList KorvuNativeShell::catchupCandidates(const LiveChannel &channel, const EpgProgramme &programme)
{
    XtreamProfile other = *m_activeProfile;
    other.liveContainer = otherContainer(other.liveContainer);
    QStringList candidates;
    for (const XtreamProfile &profile : { *m_activeProfile, other }) {
        for (const QString &url : clientFor(profile).catchupUrls(channel, programme)) {
            if (!candidates.contains(url))
                candidates.append(url);
        }
    }
    Catchup::sortCatchupUrlsForPlatform(candidates);
    return candidates;
}

// Channel and programme are taken by value so they outlive the caller while the coroutine is
// suspended.
QCoro::Task<> KorvuNativeShell::playProgramme(LiveChannel channel, EpgProgramme programme)
{
    QPointer<KorvuNativeShell> alive(this);
    if (!m_activeProfile)
        co_return;
    // A newer live play or replay makes this one stop before its next attempt.
    const int serial = beginPlayRequest();
    // The pointer is tested first, so the serial is not read from a destroyed shell.
    const auto current = [&] { return alive && m_playRequestSerial == serial; };
    const EpgProgramme chosen = enrichProgramme(channel, resolveGuideProgramme(channel, programme));
    // One reading of the clock serves both decisions below. For a programme from 20:00 to 21:00,
    // 20:30 plays the live channel, while 21:00 already goes to the archive check. A programme
    // lacking its start or end does not count as on air.
    const QDateTime now = m_services.clock->now();
    // Strictly after its start, unlike guide::epgIsLiveNow.
    const bool onAir = chosen.start && chosen.end && *chosen.start < now && now < *chosen.end;
    if (onAir) {
        co_await playLive(channel);
        co_return;
    }
    const QString title = chosen.title;
    if (!Catchup::canReplayProgramme(channel, chosen, now)) {
        const QString named = title.trimmed().isEmpty() ? QStringLiteral("questo programma") : title;
        setStatusMessage(QStringLiteral("Archivio non disponibile per ") + named + u'.');
        co_return;
    }
    // Gathered before the screen changes, so a programme without any address leaves the selected
    // channel and the view as they were.
    const QStringList candidates = catchupCandidates(channel, chosen);
    if (candidates.isEmpty()) {
        setStatusMessage(QStringLiteral("Archivio non disponibile per ") + title + u'.');
        co_return;
    }
    traceCatchup(QStringLiteral("%1 urls for %2").arg(candidates.size()).arg(title));
    for (const QString &url : candidates)
        traceCatchup(QStringLiteral("candidate ") + url);

    const QString playerTitle = channel.name + QStringLiteral(" - ") + title;
    // Channel, title and status are set before the first attempt, so the user sees what is being
    // opened while addresses are tried.
    setSelectedChannel(channel);
    setFullscreenLive(true);
    setNowPlayingTitle(playerTitle);
    setStatusMessage(QStringLiteral("Apertura archivio: %1 (%2 sorgenti)").arg(title).arg(candidates.size()));
    recordRecentLiveChannel(channel.id);

    bool played = false;
    // Addresses are tried in order until one plays. Each may use up the 9 second limit, so three
    // dead ones can take about 27 seconds.
    for (const QString &url : candidates) {
        traceCatchup(QStringLiteral("try ") + url);
        // Checked before every attempt, so a replay that has been superseded does not open another
        // address over the newer playback.
        if (!current())
            co_return;
        MediaOpenOptions options;
        options.validatePlayback = true;
        options.validationTimeout = replayValidationTimeout;
        played = co_await openMedia(url, playerTitle, options);
        if (!alive)
            co_return;
        if (played)
            break;
    }
    // A newer request may have started during the last attempt; its status message must not be
    // overwritten by this result.
    if (!current())
        co_return;
    if (played)
        setStatusMessage(QStringLiteral("Archivio in riproduzione: ") + title);
    else
        setStatusMessage(QStringLiteral("Archivio non riproducibile: ") + title
            + QStringLiteral(". Prova un altro programma o canale."));
}

// The index counts in the window around the current time; one outside it does nothing.
void KorvuNativeShell::playProgrammeAt(int index)
{
    const QList<EpgProgramme> window = liveProgrammeWindow(m_services.clock->now());
    if (index < 0 || index >= window.size())
        return;
    playProgramme(*m_selectedChannel, window.at(index));
}

// Here the index counts in the channel's guide list, not in the live window used by
// playProgrammeAt.
void KorvuNativeShell::openGuideProgrammeAt(int index)
{
    if (!m_selectedChannel)
        return;
    const QList<EpgProgramme> day = epgGuideProgrammes(*m_selectedChannel);
    if (index < 0 || index >= day.size())
        return;
    openLiveProgrammeFromGuide(*m_selectedChannel, day.at(index));
}

// Brings the live section to the chosen channel and programme, then hands over to playProgramme,
// which decides between live and archive.
QCoro::Task<> KorvuNativeShell::openLiveProgrammeFromGuide(LiveChannel channel, EpgProgramme programme)
{
    QPointer<KorvuNativeShell> alive(this);
    const EpgProgramme resolved = resolveGuideProgramme(channel, programme);
    const QList<EpgProgramme> day = epgGuideProgrammes(channel);
    // The entry is found by start time and trimmed title, since the resolved programme may differ
    // from the listed one in other fields.
    const auto found = std::find_if(day.cbegin(), day.cend(), [&](const EpgProgramme &entry) {
        return entry.start == resolved.start && entry.title.trimmed() == resolved.title.trimmed();
    });
    // Remembered before the section changes, because the wait further down depends on where the
    // user came from.
    const bool showingLive = m_section == AppSection::live;
    if (!showingLive) {
        setSection(AppSection::live);
        setMenuSection(AppSection::live);
    }
    setSelectedChannel(channel);
    setChannelProgrammes(m_guideProgrammes.value(channel.id));
    // A programme that is not in the list leaves the selected index alone and is still played.
    if (found != day.cend())
        setSelectedProgrammeIndex(static_cast<int>(found - day.cbegin()));
    if (!showingLive) {
        // The live section must be on screen before anything is opened.
        co_await waitForPlayerSurfaceAttach();
        if (!alive)
            co_return;
    }
    co_await playProgramme(channel, resolved);
}

} // namespace korvu
