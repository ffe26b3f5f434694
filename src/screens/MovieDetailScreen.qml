import QtQuick
import QtQuick.Layouts
import Korvu
import "detail/DetailText.js" as DetailText

// One movie after it was opened. Desktop: a page with the actions, the watch
// progress, the poster and the player. Television: the poster as backdrop,
// large buttons that the remote selects, the texts and the plot.
Item {
    id: screen
    objectName: "movieDetailScreen"
    property var shell

    readonly property bool tv: shell.tvShell === true
    // The remote's selection: only on the television and in content mode.
    readonly property int selection: tv && !shell.menuMode ? shell.selectionIndex : -1
    readonly property var movie: shell.selectedMovie || ({})
    readonly property var progress: shell.selectedMovieProgress || ({})
    readonly property bool canResume: progress.canResume === true
    readonly property bool favorite: shell.selectedMovieFavorite === true
    // Downloads are a desktop feature, offered once the shell has them.
    readonly property bool canDownload: !tv && typeof shell.downloadMovie === "function"
    // Television selection: the main action, then Ricomincia when resumable,
    // the favourite and back.
    readonly property int favoriteIndex: canResume ? 2 : 1
    readonly property int backIndex: canResume ? 3 : 2

    function play() { shell.playMovieById(movie.id, true); }
    function resume() { shell.playMovieById(movie.id, false); }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.tv ? tvVariant : desktopVariant
    }

    Component {
        id: desktopVariant
        PageScaffold {
            title: screen.movie.name || ""
            eyebrow: DetailText.joinParts([screen.movie.categoryName, DetailText.ratingPart(screen.movie.rating),
                                           screen.movie.extension])

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 28
                anchors.rightMargin: 28
                anchors.bottomMargin: 28
                anchors.topMargin: 8
                spacing: 14

                Flow {
                    Layout.fillWidth: true
                    spacing: 12
                    DetailButton {
                        objectName: "backButton"
                        text: "Film"
                        iconName: "arrow_back"
                        onClicked: screen.shell.closeMovieDetail()
                    }
                    DetailButton {
                        objectName: "resumeButton"
                        visible: screen.canResume
                        text: "Riprendi"
                        iconName: "play_arrow"
                        filled: true
                        onClicked: screen.resume()
                    }
                    DetailButton {
                        objectName: "restartButton"
                        visible: screen.canResume
                        text: "Ricomincia"
                        iconName: "replay"
                        onClicked: screen.play()
                    }
                    DetailButton {
                        objectName: "playButton"
                        visible: !screen.canResume
                        text: "Play"
                        iconName: "play_arrow"
                        filled: true
                        onClicked: screen.play()
                    }
                    DetailButton {
                        objectName: "downloadButton"
                        visible: screen.canDownload
                        text: "Download"
                        iconName: "download"
                        onClicked: screen.shell.downloadMovie(screen.movie.id)
                    }
                }

                Column {
                    Layout.fillWidth: true
                    visible: screen.progress.fraction > 0
                    spacing: 6
                    WatchProgressBar {
                        width: parent.width
                        fraction: screen.progress.fraction || 0
                        seen: screen.progress.seen === true
                    }
                    Text {
                        objectName: "watchedText"
                        text: DetailText.watchedText(screen.progress)
                        color: Theme.mutedText
                        font.pixelSize: 13
                        font.bold: true
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 22
                    Poster {
                        objectName: "poster"
                        Layout.preferredWidth: 260
                        Layout.fillHeight: true
                        radiusSize: 18
                        source: screen.movie.poster || ""
                    }
                    ShellPlayerCard {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        shell: screen.shell
                    }
                }
            }
        }
    }

    Component {
        id: tvVariant
        Rectangle {
            color: Theme.background

            BackdropImage {
                anchors.fill: parent
                source: screen.movie.poster || ""
                alignX: 0.55
                alignY: -0.15
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Qt.rgba(0.03, 0.063, 0.086, 1) }
                    GradientStop { position: 0.34; color: Qt.rgba(0.03, 0.063, 0.086, 0.95) }
                    GradientStop { position: 0.58; color: Qt.rgba(0.03, 0.063, 0.086, 0.55) }
                    GradientStop { position: 0.92; color: Qt.rgba(0.03, 0.063, 0.086, 0) }
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.32; color: Qt.rgba(0.03, 0.063, 0.086, 0) }
                    GradientStop { position: 0.72; color: Qt.rgba(0.03, 0.063, 0.086, 0.72) }
                    GradientStop { position: 1.0; color: Qt.rgba(0.03, 0.063, 0.086, 1) }
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 32
                spacing: 10

                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    DetailButton {
                        objectName: "backButton"
                        tvLook: true
                        text: "Film"
                        iconName: "arrow_back"
                        selected: screen.selection === screen.backIndex
                        onClicked: screen.shell.closeMovieDetail()
                    }
                    DetailButton {
                        objectName: screen.canResume ? "resumeButton" : "playButton"
                        tvLook: true
                        primary: true
                        filled: true
                        text: screen.canResume ? "Riprendi" : "Riproduci"
                        iconName: "play_arrow"
                        selected: screen.selection === 0
                        onClicked: screen.canResume ? screen.resume() : screen.play()
                    }
                    DetailButton {
                        objectName: "restartButton"
                        visible: screen.canResume
                        tvLook: true
                        text: "Ricomincia"
                        iconName: "replay"
                        selected: screen.selection === 1
                        onClicked: screen.play()
                    }
                    DetailButton {
                        objectName: "favoriteButton"
                        tvLook: true
                        text: screen.favorite ? "Preferito" : "Preferiti"
                        iconName: screen.favorite ? "star" : "star_border"
                        iconColor: screen.favorite ? Theme.accent : Theme.text
                        selected: screen.selection === screen.favoriteIndex
                        onClicked: screen.shell.toggleFavoriteMovie(screen.movie.id)
                    }
                }

                Item { Layout.fillHeight: true }

                Text {
                    text: "FILM"
                    color: Theme.mutedText
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 2.5
                }
                Text {
                    objectName: "movieTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: screen.width * 0.6
                    text: screen.movie.name || ""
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
                    visible: text !== ""
                    text: DetailText.joinParts([screen.shell.selectedMovieGenre, screen.movie.categoryName,
                                                DetailText.ratingPart(screen.movie.rating), screen.movie.extension])
                    color: Theme.mutedText
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ColumnLayout {
                    visible: screen.progress.fraction > 0
                    Layout.maximumWidth: Math.min(420, screen.width * 0.5)
                    Layout.fillWidth: true
                    spacing: 6
                    WatchProgressBar {
                        Layout.fillWidth: true
                        fraction: screen.progress.fraction || 0
                        seen: screen.progress.seen === true
                    }
                    Text {
                        objectName: "watchedText"
                        text: DetailText.watchedText(screen.progress)
                        color: Theme.mutedText
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
                Text {
                    objectName: "plotText"
                    Layout.fillWidth: true
                    Layout.maximumWidth: screen.width * 0.6
                    text: DetailText.plotOrNotice(screen.shell.selectedMoviePlot)
                    color: Theme.text
                    opacity: 0.86
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                }
            }
        }
    }
}
