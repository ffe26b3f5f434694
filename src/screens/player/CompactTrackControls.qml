import QtQuick
import Korvu
import "PlayerText.js" as PlayerText

// The audio, subtitle and speed menus side by side.
Row {
    id: controls
    property var player: null
    property real rate: 1.0
    property var trackLabel: track => ""
    property bool compact: false
    signal audioTrackChosen(string trackId)
    signal subtitleTrackChosen(string trackId)
    signal rateChosen(real rate)

    readonly property var rates: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]
    // "auto" comes first for audio, "no" first for subtitles.
    readonly property var audioTracks: PlayerText.menuTracks(["auto", "no"], player ? player.audioTracks : [])
    readonly property var subtitleTracks: PlayerText.menuTracks(["no", "auto"], player ? player.subtitleTracks : [])

    spacing: compact ? 8 : 0

    CompactMenu {
        objectName: "audioMenu"
        iconName: "audiotrack"
        label: "Audio"
        tip: "Cambia traccia audio"
        entryLabels: controls.audioTracks.map(track => controls.trackLabel(track))
        markedIndex: PlayerText.markedIndex(controls.audioTracks.map(track => track.id),
                                            controls.player ? controls.player.audioTrackId : "")
        onChosen: index => controls.audioTrackChosen(controls.audioTracks[index].id)
    }
    CompactMenu {
        objectName: "subtitleMenu"
        iconName: "subtitles"
        label: "Sub"
        tip: "Sottotitoli"
        entryLabels: controls.subtitleTracks.map(track => controls.trackLabel(track))
        markedIndex: PlayerText.markedIndex(controls.subtitleTracks.map(track => track.id),
                                            controls.player ? controls.player.subtitleTrackId : "")
        onChosen: index => controls.subtitleTrackChosen(controls.subtitleTracks[index].id)
    }
    CompactMenu {
        objectName: "rateMenu"
        iconName: "speed"
        label: "Velocita"
        tip: "Velocita"
        entryLabels: controls.rates.map(PlayerText.rateLabel)
        markedIndex: PlayerText.markedIndex(controls.rates, controls.rate)
        onChosen: index => controls.rateChosen(controls.rates[index])
    }
}
