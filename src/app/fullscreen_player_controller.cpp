/*
 * Turns key presses into playback actions in full screen and decides when the overlay shows.
 * handleKey takes the back keys itself and passes the rest to the live or the film handler; on a
 * TV, the film handler gives way to the toolbar while an item is selected. A toolbar index of -1
 * means that no item is selected, and only then may the timer hide the overlay. Most actions
 * report their result on the shell's status line. Those that wait for the player check afterwards
 * that the controller still exists.
 */
#include "app/fullscreen_player_controller.h"

#include "app/korvu_native_shell.h"
#include "app/tv_trace.h"

#include <QPointer>

#include <algorithm>

namespace korvu {

namespace {

// The overlay goes this long after the last reveal.
constexpr std::chrono::milliseconds overlayHideDelay = std::chrono::seconds(3);
// The toolbar labels and the arrow keys both promise this step of ten seconds.
constexpr qint64 seekStepMs = 10000;

const QString toolbarHint = QStringLiteral(" — Sin/Des seleziona, OK attiva, Su esci");

QString toolbarStatusLabel(int index)
{
    // Looked up by position, so the order must follow the toolbar's item indices. An index outside
    // the list gives an empty text.
    static const QStringList labels { QStringLiteral("Play/Pausa"), QStringLiteral("-10 secondi"),
        QStringLiteral("+10 secondi"), QStringLiteral("Audio"), QStringLiteral("Sottotitoli"), QStringLiteral("Esci") };
    return labels.value(index);
}

bool isBackKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool isOkKey(int key)
{
    return key == Qt::Key_Select || key == Qt::Key_Enter || key == Qt::Key_Return || key == Qt::Key_Space;
}

// The track with `id` among `tracks`; the "auto" and "no" choices (and an id
// the player does not list) as a track of that id alone.
QVariantMap trackChoice(const QVariantList &tracks, const QString &id)
{
    for (const QVariant &track : tracks)
        if (track.toMap().value(QStringLiteral("id")).toString() == id)
            return track.toMap();
    return { { QStringLiteral("id"), id } };
}

} // namespace

FullscreenPlayerController::FullscreenPlayerController(KorvuNativeShell &shell, std::shared_ptr<WindowControl> window)
    : m_shell(shell)
    , m_window(std::move(window))
{
    m_overlayHideTimer.setSingleShot(true);
    connect(&m_overlayHideTimer, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires: the overlay must stay while a toolbar item is
        // selected, and outside focus mode its visibility is not the timer's business.
        if (m_focusMode && m_toolbarIndex < 0)
            setChrome(false);
    });
}

void FullscreenPlayerController::setChrome(bool visible)
{
    if (m_chromeVisible == visible)
        return;
    m_chromeVisible = visible;
    Q_EMIT chromeVisibleChanged();
}

void FullscreenPlayerController::setToolbarIndex(int index)
{
    if (m_toolbarIndex == index)
        return;
    m_toolbarIndex = index;
    Q_EMIT toolbarIndexChanged();
}

// The single place where the mode changes. The mode is set and announced before the window is
// asked to follow, so a window that refuses full screen leaves the mode on and only produces a
// status message.
void FullscreenPlayerController::setFocusMode(bool on)
{
    if (on == m_focusMode)
        return;
    m_focusMode = on;
    setChrome(on);
    // Must come before the timer is scheduled, which starts only when no toolbar item is selected.
    setToolbarIndex(-1);
    if (on)
        scheduleOverlayHide();
    else
        m_overlayHideTimer.stop();
    Q_EMIT focusModeChanged();
    // The frame follows the mode even when the window stays as it is.
    try {
        m_window->setFullScreen(on);
    } catch (const WindowControlError &error) {
        m_shell.setStatusMessage(QStringLiteral("Fullscreen non disponibile: ") + QString::fromUtf8(error.what()));
    }
}

void FullscreenPlayerController::scheduleOverlayHide()
{
    // Stopping comes first and without a condition, so that a call made while the toolbar is in
    // use also cancels a hide that is already pending. Without a selected item, each call starts
    // the full delay afresh.
    m_overlayHideTimer.stop();
    if (m_toolbarIndex < 0)
        m_overlayHideTimer.start(m_shell.scaled(overlayHideDelay));
}

// Shows a hidden overlay and starts its delay. When it is already visible, the delay starts again
// only if resetTimer is set. Outside focus mode nothing happens, so callers need not check the
// mode.
void FullscreenPlayerController::revealOverlay(bool resetTimer)
{
    if (!m_focusMode)
        return;
    if (!m_chromeVisible) {
        setChrome(true);
        scheduleOverlayHide();
    } else if (resetTimer) {
        scheduleOverlayHide();
    }
}

// Sets the overlay from outside, keeping the timer in step: showing it starts the delay, hiding it
// cancels the one still running.
void FullscreenPlayerController::setChromeVisible(bool visible)
{
    if (!m_focusMode || m_chromeVisible == visible)
        return;
    setChrome(visible);
    if (visible)
        scheduleOverlayHide();
    else
        m_overlayHideTimer.stop();
}

bool FullscreenPlayerController::handleKey(int key)
{
    // Comes before the dispatch, so a back key leaves full screen even while a toolbar item is
    // selected.
    if (isBackKey(key)) {
        toggleFocusMode();
        return true;
    }
    // On a TV every other key brings the overlay back, whatever the handler then does with it.
    if (m_shell.tvShell())
        revealOverlay(true);
    return m_shell.fullscreenLive() ? handleLiveKey(key) : handleVodKey(key);
}

// Up and Down change channel on both shells. On the desktop other keys are returned as not
// handled; on a TV all are consumed, including those that do nothing here.
bool FullscreenPlayerController::handleLiveKey(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        playAdjacentLiveChannel(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (!m_shell.tvShell())
        return false;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        m_shell.moveEpgProgrammeSelection(key == Qt::Key_Left ? -1 : 1);
    } else if (isOkKey(key)) {
        const std::optional<LiveChannel> channel = m_shell.selectedChannel();
        if (const auto programme = m_shell.selectedGuideProgrammeFor(channel))
            m_shell.playProgramme(*channel, *programme);
    }
    return true;
}

// Consumes every key. On a TV, Down opens the toolbar and returns early, so the subtitle case in
// the switch below is reached only on the desktop.
bool FullscreenPlayerController::handleVodKey(int key)
{
    const bool tv = m_shell.tvShell();
    if (tv && m_toolbarIndex >= 0)
        return handleToolbarKey(key);
    if (tv && key == Qt::Key_Down) {
        setToolbarIndex(PlayPause);
        setChrome(true);
        m_shell.setStatusMessage(QStringLiteral("Toolbar: ") + toolbarStatusLabel(PlayPause) + toolbarHint);
        // The overlay stays while the toolbar is in use.
        m_overlayHideTimer.stop();
        return true;
    }
    switch (key) {
    case Qt::Key_Left:
        seekRelative(-seekStepMs);
        return true;
    case Qt::Key_Right:
        seekRelative(seekStepMs);
        return true;
    case Qt::Key_Up:
        cycleAudioTrack();
        return true;
    case Qt::Key_Down:
        cycleSubtitleTrack();
        return true;
    default:
        break;
    }
    if (isOkKey(key)) {
        // On the desktop OK only brings the overlay back: a stray Enter must
        // not pause the film.
        if (tv)
            togglePlayPause();
        else
            revealOverlay();
    }
    return true;
}

bool FullscreenPlayerController::handleToolbarKey(int key)
{
    if (key == Qt::Key_Up) {
        // The selection is cleared before the hide is scheduled; the other way round, the timer
        // would not start and the overlay would stay.
        setToolbarIndex(-1);
        m_shell.setStatusMessage(QStringLiteral("Video: Su/Giu audio/sottotitoli, Giù toolbar, OK play/pausa"));
        scheduleOverlayHide();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const int step = key == Qt::Key_Left ? -1 : 1;
        // The selection stops at both ends instead of wrapping: Left on item 0 gives -1, which is
        // clamped back to 0 and so cannot be taken for a closed toolbar.
        setToolbarIndex(std::clamp(m_toolbarIndex + step, 0, toolbarItemCount - 1));
        m_shell.setStatusMessage(QStringLiteral("Toolbar: ") + toolbarStatusLabel(m_toolbarIndex) + toolbarHint);
    } else if (isOkKey(key)) {
        activateToolbarControl(m_toolbarIndex);
    }
    return true;
}

QCoro::Task<> FullscreenPlayerController::activateToolbarControl(int index)
{
    QPointer<FullscreenPlayerController> alive(this);
    switch (index) {
    case PlayPause:
        togglePlayPause();
        break;
    case SeekBack:
    case SeekForward:
        // Waited for, so that the overlay is revealed after the seek has ended. The controller may
        // be gone by then, hence the check at the end.
        co_await seekRelative(index == SeekBack ? -seekStepMs : seekStepMs);
        break;
    case NextAudio:
        cycleAudioTrack();
        break;
    case NextSubtitle:
        cycleSubtitleTrack();
        break;
    case Leave:
        // The reveal after the switch then does nothing, as focus mode is off.
        setFocusMode(false);
        break;
    default:
        co_return;
    }
    if (alive)
        revealOverlay();
}

void FullscreenPlayerController::togglePlayPause()
{
    MpvPlayer *player = m_shell.player();
    if (!player)
        return;
    if (player->playing()) {
        player->pause();
        m_shell.setStatusMessage(QStringLiteral("Pausa"));
    } else {
        player->play();
        m_shell.setStatusMessage(QStringLiteral("Riproduzione"));
    }
}

QCoro::Task<> FullscreenPlayerController::seekRelative(qint64 deltaMs)
{
    QPointer<FullscreenPlayerController> alive(this);
    MpvPlayer *player = m_shell.player();
    if (!player)
        co_return;
    qint64 target = player->positionMs() + deltaMs;
    const qint64 duration = player->durationMs();
    // Keeps the target inside the film: 10 seconds back from 4000 ms gives -6000, which becomes 0.
    // A duration of 0 or less counts as unknown and leaves only the lower bound.
    target = duration > 0 ? std::clamp<qint64>(target, 0, duration) : std::max<qint64>(target, 0);
    try {
        co_await player->seekTo(target);
    } catch (const MpvError &) {
        // Nothing loaded to seek in.
        co_return;
    }
    if (alive)
        m_shell.setStatusMessage(QStringLiteral("Posizione: ") + formatPlayerDuration(target));
}

// Hours appear only when there are any: 65000 ms gives "01:05", and 3725000 ms is 3725 seconds,
// which gives "1:02:05". Negative values count as 0, and fractions of a second are cut off.
QString FullscreenPlayerController::formatPlayerDuration(qint64 ms)
{
    const qint64 totalSeconds = std::max<qint64>(ms, 0) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
    return hours == 0 ? minutesSeconds : QString::number(hours) + QLatin1Char(':') + minutesSeconds;
}

// Joins the parts that are present, such as "Commento - ita - #2". The choice "auto" has only an
// id and reads "#auto"; the bare "Auto" is for a track with no title, language or id. cycleTrack
// also compares these labels to find the current track, so the id must stay in them to tell apart
// tracks with the same title and language.
QString FullscreenPlayerController::trackLabel(const QVariantMap &track)
{
    QStringList parts;
    for (const QString &key : { QStringLiteral("title"), QStringLiteral("language") }) {
        const QString value = track.value(key).toString();
        if (!value.isEmpty())
            parts.append(value);
    }
    const QString id = track.value(QStringLiteral("id")).toString();
    if (!id.isEmpty())
        parts.append(QStringLiteral("#") + id);
    return parts.isEmpty() ? QStringLiteral("Auto") : parts.join(QStringLiteral(" - "));
}

void FullscreenPlayerController::selectAudioTrack(const QString &id)
{
    MpvPlayer *player = m_shell.player();
    if (!player)
        return;
    player->selectAudioTrack(id);
    m_shell.setStatusMessage(QStringLiteral("Audio: ") + trackLabel(trackChoice(player->audioTracks(), id)));
}

void FullscreenPlayerController::selectSubtitleTrack(const QString &id)
{
    MpvPlayer *player = m_shell.player();
    if (!player)
        return;
    player->selectSubtitleTrack(id);
    m_shell.setStatusMessage(QStringLiteral("Sottotitoli: ") + trackLabel(trackChoice(player->subtitleTracks(), id)));
}

// Selects the entry after the current one in a ring made of the leading choices followed by the
// player's tracks. With "auto", "no" and tracks 1 and 2, track 2 is at position 3, and (3 + 1) % 4
// leads back to "auto". A current id that matches no entry counts as position 0. The leading list
// must not be empty, or a player without tracks would leave nothing to divide by.
void FullscreenPlayerController::cycleTrack(const QStringList &leading, const QVariantList &tracks,
    const QString &currentId, void (FullscreenPlayerController::*select)(const QString &))
{
    QList<QVariantMap> candidates;
    for (const QString &id : leading)
        candidates.append(QVariantMap { { QStringLiteral("id"), id } });
    for (const QVariant &track : tracks)
        candidates.append(track.toMap());
    const QString current = trackLabel(trackChoice(tracks, currentId));
    const auto found = std::find_if(candidates.cbegin(), candidates.cend(),
        [&current](const QVariantMap &candidate) { return trackLabel(candidate) == current; });
    const qsizetype position = found == candidates.cend() ? 0 : found - candidates.cbegin();
    const QVariantMap next = candidates.at((position + 1) % candidates.size());
    (this->*select)(next.value(QStringLiteral("id")).toString());
}

void FullscreenPlayerController::cycleAudioTrack()
{
    if (const MpvPlayer *player = m_shell.player())
        cycleTrack({ QStringLiteral("auto"), QStringLiteral("no") }, player->audioTracks(), player->audioTrackId(),
            &FullscreenPlayerController::selectAudioTrack);
}

void FullscreenPlayerController::cycleSubtitleTrack()
{
    if (const MpvPlayer *player = m_shell.player())
        cycleTrack({ QStringLiteral("no"), QStringLiteral("auto") }, player->subtitleTracks(),
            player->subtitleTrackId(), &FullscreenPlayerController::selectSubtitleTrack);
}

// An unknown channel gives 0, the same as the first one, so a caller that must tell them apart has
// to test for presence itself.
int FullscreenPlayerController::channelIndexOf(const QList<LiveChannel> &channels, const LiveChannel &channel)
{
    const auto found = std::find_if(
        channels.cbegin(), channels.cend(), [&channel](const LiveChannel &entry) { return entry.id == channel.id; });
    return found == channels.cend() ? 0 : static_cast<int>(found - channels.cbegin());
}

QCoro::Task<> FullscreenPlayerController::playAdjacentLiveChannel(int step)
{
    QPointer<FullscreenPlayerController> alive(this);
    const std::optional<LiveChannel> current = m_shell.selectedChannel();
    if (!current)
        co_return;
    const QList<LiveChannel> browsed = m_shell.filteredLive();
    const bool inBrowsed = std::any_of(
        browsed.cbegin(), browsed.cend(), [&current](const LiveChannel &entry) { return entry.id == current->id; });
    // Zapping stays within the list being browsed as long as the current channel is in it, and
    // otherwise runs over all playable channels.
    const QList<LiveChannel> channels = inBrowsed ? browsed : m_shell.playableLiveChannels();
    if (channels.isEmpty())
        co_return;
    const int count = static_cast<int>(channels.size());
    const int position = channelIndexOf(channels, *current);
    // Wraps at both ends. The remainder of a negative number is negative in C++, so count is added
    // before the second one: with 5 channels, position 0 and step -1 give -1, then 4, the last
    // channel.
    const LiveChannel next = channels.at(((position + step) % count + count) % count);
    traceTv(QStringLiteral("fullscreen channel switch ") + current->name + QStringLiteral(" -> ") + next.name);
    // The selection is an index into the browsed list, even when the step was taken in the
    // playable one; a channel missing from the browsed list selects 0.
    m_shell.setSelectionIndex(channelIndexOf(browsed, next));
    m_shell.setSelectedChannel(next);
    m_shell.setNowPlayingTitle(next.name);
    co_await m_shell.playLive(next);
    if (alive)
        revealOverlay();
}

} // namespace korvu
