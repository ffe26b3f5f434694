import QtQuick

// Stands in for the shell on the guide screen: its inputs as plain values and
// its operations recorded as texts in `calls`.
QtObject {
    property bool tvShell: false
    property bool menuMode: false
    property int selectionIndex: 0
    property int selectedProgrammeIndex: 0
    property int guideDayOffset: 0
    property bool guideLoading: false
    property var selectedChannel: ({})
    property QtObject liveCategoryList: QtObject {
        property var ids: ["1", "2"]
    }
    property string liveCategoryId: ""
    property QtObject guideView: QtObject {
        property ListModel channels: ListModel {
            ListElement { itemId: 11; name: "Uno Sport"; image: "" }
            ListElement { itemId: 12; name: "Due"; image: "" }
            ListElement { itemId: 13; name: "Tre"; image: "" }
        }
        property var programmes: []
        property int liveIndex: -1
        property bool channelHasGuide: false
        property int pageChannelCount: 3
        property int coveredChannelCount: 2
        property int selectedPosition: -1
    }
    property var calls: []

    function liveCategoryName(id) {
        return id === "" ? "Tutte le categorie" : id === "1" ? "Sport" : "Categoria " + id;
    }
    function setEpgCategory(id) { calls.push("category " + id); }
    function setEpgGuideDayOffset(offset) { calls.push("day " + offset); }
    function reloadEpgPage() { calls.push("reload"); }
    function previewEpgChannelAt(index) { calls.push("preview " + index); }
    function openGuideProgrammeAt(index) { calls.push("open " + index); }
    function loadChannelEpg(streamId) { calls.push("load " + streamId); }
}
