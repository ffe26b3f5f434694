import QtQuick

// Stands in for the engine's player: the properties the views read and the
// commands they give, which it records.
QtObject {
    property bool playing: false
    property real positionMs: 0
    property real durationMs: 0
    property real volume: 50
    property var audioTracks: []
    property var subtitleTracks: []
    property string audioTrackId: "auto"
    property string subtitleTrackId: "no"
    property var commands: []

    function play() { commands.push("play"); playing = true; }
    function pause() { commands.push("pause"); playing = false; }
    function seek(ms) { commands.push("seek " + ms); }
    function setVolume(value) { commands.push("volume " + value); volume = value; }
}
