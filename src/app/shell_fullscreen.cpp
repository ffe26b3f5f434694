// The fullscreen player's operations as the views, the key handler and other
// subsystems see them; the work is FullscreenPlayerController's.
#include "app/korvu_native_shell.h"

namespace korvu {

void KorvuNativeShell::setPlayerFocusMode(bool on)
{
    m_fullscreenPlayer.setFocusMode(on);
}

void KorvuNativeShell::togglePlayerFocusMode()
{
    m_fullscreenPlayer.toggleFocusMode();
}

void KorvuNativeShell::setFullscreenChromeVisible(bool visible)
{
    m_fullscreenPlayer.setChromeVisible(visible);
}

bool KorvuNativeShell::handleFullscreenPlayerKey(int key)
{
    return m_fullscreenPlayer.handleKey(key);
}

void KorvuNativeShell::selectAudioTrack(const QString &id)
{
    m_fullscreenPlayer.selectAudioTrack(id);
}

void KorvuNativeShell::selectSubtitleTrack(const QString &id)
{
    m_fullscreenPlayer.selectSubtitleTrack(id);
}

QString KorvuNativeShell::trackLabel(const QVariantMap &track)
{
    return FullscreenPlayerController::trackLabel(track);
}

QCoro::Task<> KorvuNativeShell::playAdjacentLiveChannel(int step)
{
    return m_fullscreenPlayer.playAdjacentLiveChannel(step);
}

} // namespace korvu
