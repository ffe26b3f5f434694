import QtQuick
import Korvu

// The player view embedded in a screen, wired to the shell's player, its
// track, speed, fullscreen and picture-in-picture operations.
PlayerCard {
    property var shell

    title: shell.nowPlayingTitle || ""
    videoOutput: shell.videoController || null
    player: shell.player || null
    opening: shell.mediaOpening === true
    rate: shell.playbackRate
    trackLabel: track => shell.trackLabel(track)
    onAudioTrackChosen: id => shell.selectAudioTrack(id)
    onSubtitleTrackChosen: id => shell.selectSubtitleTrack(id)
    onRateChosen: rate => shell.setRate(rate)
    onFullscreenToggleRequested: shell.togglePlayerFocusMode()
    onPictureInPictureRequested: shell.showPictureInPictureUnavailable()
}
