import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu
import "detail/DetailText.js" as DetailText

// One series after it was opened. Desktop: the pane with its episodes beside
// the player. Television: a hero with the cover and texts above the episodes,
// which the remote selects (0 is back, k the k-th episode).
Item {
    id: screen
    objectName: "seriesDetailScreen"
    property var shell

    readonly property bool tv: shell.tvShell === true
    readonly property int selection: tv && !shell.menuMode ? shell.selectionIndex : -1
    readonly property var series: shell.selectedSeries || ({})
    readonly property var episodes: shell.episodeList || []
    readonly property bool loading: shell.episodesLoading === true
    readonly property string genre: (shell.selectedSeriesGenre || "").trim()

    function playEpisode(episode) { shell.playEpisodeById(episode.id, false); }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.tv ? tvVariant : desktopVariant
    }

    Component {
        id: desktopVariant
        PageScaffold {
            title: screen.series.name || ""
            eyebrow: DetailText.joinParts([screen.genre, screen.episodes.length + " episodi"])

            RowLayout {
                anchors.fill: parent
                spacing: 0
                WindowsSeriesDetailPane {
                    // A layout filling its width by default: this one keeps its 520.
                    Layout.fillWidth: false
                    Layout.preferredWidth: 520
                    Layout.fillHeight: true
                    Layout.leftMargin: 28
                    Layout.rightMargin: 24
                    Layout.bottomMargin: 28
                    series: screen.series
                    plot: screen.shell.selectedSeriesPlot || ""
                    genre: screen.genre
                    episodes: screen.episodes
                    loading: screen.loading
                    canResume: screen.shell.selectedSeriesCanResume === true
                    onBackRequested: screen.shell.closeSeriesDetail()
                    onContinueRequested: screen.shell.continueSelectedSeries()
                    onEpisodeChosen: episode => screen.playEpisode(episode)
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: Theme.outline
                }
                ShellPlayerCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 24
                    shell: screen.shell
                }
            }
        }
    }

    Component {
        id: tvVariant
        Rectangle {
            color: Theme.background
            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                Item {
                    objectName: "seriesHero"
                    Layout.fillWidth: true
                    Layout.preferredHeight: screen.height * 0.28
                    clip: true

                    BackdropImage {
                        anchors.fill: parent
                        source: screen.series.cover || ""
                        alignX: 0.55
                        alignY: -0.1
                    }
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0.0; color: Qt.rgba(0.03, 0.063, 0.086, 1) }
                            GradientStop { position: 0.34; color: Qt.rgba(0.03, 0.063, 0.086, 0.94) }
                            GradientStop { position: 0.58; color: Qt.rgba(0.03, 0.063, 0.086, 0.5) }
                            GradientStop { position: 0.92; color: Qt.rgba(0.03, 0.063, 0.086, 0) }
                        }
                    }
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 20
                        spacing: 4
                        DetailButton {
                            objectName: "backButton"
                            tvLook: true
                            text: "Serie"
                            iconName: "arrow_back"
                            selected: screen.selection === 0
                            onClicked: screen.shell.closeSeriesDetail()
                        }
                        Item { Layout.fillHeight: true }
                        Text {
                            text: "SERIE"
                            color: Theme.mutedText
                            font.pixelSize: 12
                            font.bold: true
                            font.letterSpacing: 2.5
                        }
                        Text {
                            objectName: "seriesName"
                            Layout.fillWidth: true
                            Layout.maximumWidth: screen.width * 0.6
                            text: screen.series.name || ""
                            color: Theme.text
                            font.pixelSize: 22
                            font.weight: Font.Black
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "metaLine"
                            Layout.fillWidth: true
                            text: DetailText.joinParts([screen.genre, DetailText.ratingPart(screen.series.rating),
                                                        screen.series.year, screen.episodes.length + " episodi"])
                            color: Theme.mutedText
                            font.pixelSize: 14
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Spinner {
                            objectName: "episodesSpinner"
                            visible: screen.loading
                            running: screen.loading
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                        }
                        Text {
                            objectName: "plotText"
                            Layout.fillWidth: true
                            Layout.maximumWidth: screen.width * 0.6
                            visible: !screen.loading && text !== ""
                            text: (screen.shell.selectedSeriesPlot || "").trim()
                            color: Theme.text
                            opacity: 0.86
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 20
                    EmptyState {
                        objectName: "noEpisodes"
                        anchors.centerIn: parent
                        visible: screen.episodes.length === 0
                        text: "Nessun episodio caricato."
                        icon: "inbox"
                    }
                    SeriesSeasonList {
                        anchors.fill: parent
                        visible: screen.episodes.length > 0
                        episodes: screen.episodes
                        selectedIndex: screen.selection >= 1 ? screen.selection - 1 : -1
                        onEpisodeChosen: episode => screen.playEpisode(episode)
                    }
                }
            }
        }
    }
}
