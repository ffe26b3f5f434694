import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu
import "DetailText.js" as DetailText

// The left pane of the desktop series page: back and continue, a card with
// the cover, name, genre and plot, then the episodes by season.
ColumnLayout {
    id: pane
    property var series: ({})
    property string plot
    property string genre
    property var episodes: []
    property bool loading: false
    property bool canResume: false
    signal backRequested()
    signal continueRequested()
    signal episodeChosen(var episode)

    spacing: 14

    RowLayout {
        spacing: 12
        DetailButton {
            objectName: "backButton"
            text: "Serie"
            iconName: "arrow_back"
            onClicked: pane.backRequested()
        }
        DetailButton {
            objectName: "resumeButton"
            visible: pane.canResume
            text: "Riprendi"
            iconName: "play_circle"
            filled: true
            onClicked: pane.continueRequested()
        }
        Spinner {
            objectName: "episodesSpinner"
            visible: pane.loading
            running: pane.loading
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 156
        radius: 14
        color: Theme.fieldFill
        border.width: 1
        border.color: Theme.outline

        Poster {
            id: cover
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 10
            width: 112
            radiusSize: 10
            source: pane.series.cover || ""
        }
        Column {
            anchors.left: cover.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 6
            Text {
                objectName: "seriesName"
                width: parent.width
                text: pane.series.name || ""
                color: Theme.text
                font.pixelSize: 18
                font.weight: Font.Black
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: pane.genre.trim() !== ""
                text: pane.genre.trim()
                color: Theme.accent
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "plotText"
                width: parent.width
                text: DetailText.plotOrNotice(pane.plot)
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 5
                elide: Text.ElideRight
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        EmptyState {
            objectName: "noEpisodes"
            anchors.centerIn: parent
            visible: pane.episodes.length === 0
            text: "Nessun episodio caricato."
            icon: "inbox"
        }
        SeriesSeasonList {
            anchors.fill: parent
            visible: pane.episodes.length > 0
            episodes: pane.episodes
            onEpisodeChosen: episode => pane.episodeChosen(episode)
        }
    }
}
