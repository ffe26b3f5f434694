import QtQuick
import Korvu

// The fullscreen live band wired to the shell: the selected channel's
// programmes around now; a tapped chip plays its programme.
FullscreenLiveOverlay {
    property var shell

    channel: shell.selectedChannel
    programmes: shell.liveProgrammes || []
    loading: shell.guideLoading === true
    selectedIndex: shell.selectedProgrammeIndex
    onProgrammeChosen: index => shell.playProgrammeAt(index)
}
