import QtQuick
import Korvu

// The television movie toolbar wired to the shell, for the fullscreen
// player frame: shown with the overlay and always while an item is
// selected, fading over 180 ms and ignoring the pointer while hidden.
TvVodToolbar {
    id: toolbar
    property var shell
    readonly property var player: shell.player || null
    readonly property bool shown: shell.fullscreenChromeVisible !== false || shell.vodToolbarIndex >= 0

    // The label of the track the player uses: one of `tracks`, or the
    // automatic or off choice.
    function currentTrackLabel(tracks, id) {
        const track = (tracks || []).find(entry => String(entry.id) === String(id));
        return shell.trackLabel(track || { id: id });
    }

    opacity: shown ? 1 : 0
    visible: opacity > 0
    enabled: shown
    Behavior on opacity { NumberAnimation { duration: 180 } }

    selectedIndex: shell.vodToolbarIndex
    playing: player ? player.playing === true : false
    audioLabel: player ? currentTrackLabel(player.audioTracks, player.audioTrackId) : "Auto"
    subtitleLabel: player ? currentTrackLabel(player.subtitleTracks, player.subtitleTrackId) : "Off"
}
