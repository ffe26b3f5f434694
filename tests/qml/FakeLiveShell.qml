import QtQuick

// Stands in for the shell on the live screen: its inputs as plain values and
// its operations recorded as texts in `calls`.
QtObject {
    property bool tvShell: false
    property bool menuMode: false
    property int selectionIndex: 0
    property ListModel liveList: ListModel {
        ListElement { itemId: 11; name: "Uno Sport"; image: ""; categoryId: "1" }
        ListElement { itemId: 12; name: "Due"; image: ""; categoryId: "2" }
        ListElement { itemId: 13; name: "Tre"; image: ""; categoryId: "1" }
    }
    property QtObject liveCategoryList: QtObject {
        property var ids: ["1", "2"]
    }
    property string liveCategoryId: ""
    property var selectedChannel: ({})
    property var liveProgrammes: []
    property int liveProgrammeMarkedIndex: -1
    property bool guideLoading: false
    property string nowPlayingTitle: "Scegli qualcosa da guardare."
    property var player: null
    property var videoController: null
    property real playbackRate: 1.0
    property var calls: []

    // Category "2" has no name.
    function liveCategoryName(id) {
        return id === "" ? "Tutte le categorie" : id === "1" ? "Sport" : id === "2" ? "" : "Categoria " + id;
    }
    function setLiveCategory(id) { calls.push("category " + id); }
    function playLive(id) { calls.push("play " + id); }
    function previewLiveChannelAt(index) { calls.push("preview " + index); }
    function playProgrammeAt(index) { calls.push("programme " + index); }
    function trackLabel(track) { return "#" + track.id; }
}
