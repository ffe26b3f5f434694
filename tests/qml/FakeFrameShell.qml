import QtQuick

// Stands in for the shell around the frames: its state as plain values, its
// operations recorded as texts in `calls`, keys in `keys`. The browse stand-in
// underneath feeds the home screen the frame shows first.
FakeBrowseShell {
    property int section: 0
    property int menuSection: 0
    property bool guideLoading: false
    property bool episodesLoading: false
    property string accountExpiryText: ""
    property bool hasActiveProfile: false
    property string activeProfileTitle: ""
    property bool searchFieldActive: false
    property bool searchButtonHighlighted: false
    property bool playerFocusMode: false
    property bool fullscreenLive: false
    property bool fullscreenChromeVisible: true
    property bool hasSelectedMovie: false
    property bool hasSelectedSeries: false
    property string nowPlayingTitle: "Scegli qualcosa da guardare."
    property var player: null
    property var videoController: null
    property real playbackRate: 1.0
    property int vodToolbarIndex: -1
    property var selectedChannel: null
    property var liveProgrammes: []
    property int selectedProgrammeIndex: 0
    // Whether handleShellKey reports a key as used.
    property bool takesKeys: true
    property var keys: []

    signal shellFocusRequested()
    signal contentFocusRequested()
    signal searchFocusRequested()
    signal tvChromeRequested()

    readonly property var labels: ["Home", "Live TV", "Film", "Serie", "Preferiti", "Da vedere", "Aggiunti di recente",
        "Guida TV", "Download", "Impostazioni"]
    function sectionLabel(section) { return labels[section]; }
    function changeSection(section) { calls.push("section " + section); }
    function clearSearchAndReturnHome() { calls.push("clear"); }
    function enterTvSearchEditing() { calls.push("search"); }
    function closePlayer() { calls.push("close"); }
    function setFullscreenChromeVisible(visible) { fullscreenChromeVisible = visible; }
    function playProgrammeAt(index) { calls.push("programme " + index); }
    function handleShellKey(key, autoRepeat) {
        keys.push(autoRepeat ? "repeat " + key : key);
        return takesKeys;
    }
    function trackLabel(track) { return "#" + track.id; }
}
