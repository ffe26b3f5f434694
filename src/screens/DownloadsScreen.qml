import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The downloads of this run with their state and progress, then the movies
// of the watch-later list ready to be downloaded.
PageScaffold {
    id: screen
    objectName: "downloadsScreen"
    required property var shell
    readonly property bool compact: !shell.tvShell && Math.min(Window.width, Window.height) < 900
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    readonly property int margin: compact ? 16 : 28

    eyebrow: "Offline"
    title: "Download"

    Flickable {
        id: scroller
        objectName: "downloadsScroller"
        anchors.fill: parent
        anchors.leftMargin: screen.margin
        anchors.rightMargin: screen.margin
        contentHeight: content.implicitHeight + screen.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroller.width
            spacing: 24

            SettingsBand {
                width: parent.width
                title: "Download offline"

                InlineNotice {
                    objectName: "noDownloadsNotice"
                    visible: screen.shell.downloads.count === 0
                    width: parent.width
                    text: "Nessun download ancora avviato. Usa il pulsante Download su un film o da questa pagina."
                }
                Column {
                    objectName: "taskList"
                    visible: screen.shell.downloads.count > 0
                    width: parent.width
                    spacing: 10
                    Repeater {
                        objectName: "taskRepeater"
                        model: screen.shell.downloads
                        delegate: DownloadTaskTile {
                            required property var model
                            width: parent.width
                            name: model.name
                            image: model.image
                            status: model.status
                            progress: model.progress
                            filePath: model.filePath
                            error: model.error
                            onOpenRequested: screen.shell.openDownloadedFile(model.itemId)
                        }
                    }
                }
            }

            Text {
                text: "Pronti da scaricare"
                color: Theme.text
                font.pixelSize: screen.compact ? 24 : 30
                font.weight: Font.Black
            }

            EmptyState {
                objectName: "noWatchLaterState"
                visible: screen.shell.watchLaterList.count === 0
                width: parent.width
                icon: "download"
                text: "Aggiungi film a Da vedere per prepararli al download."
            }

            GridView {
                id: grid
                objectName: "watchLaterGrid"
                readonly property int columnGap: screen.compact ? 12 : 18
                readonly property int rowGap: screen.compact ? 14 : 20
                readonly property int cardHeight: screen.compact ? 288 : 332
                readonly property int maxColumnWidth: screen.compact ? 170 : 210
                readonly property int columns: Math.max(1, Math.ceil((width + columnGap) / (maxColumnWidth + columnGap)))
                visible: count > 0
                width: parent.width
                height: Math.ceil(count / columns) * cellHeight
                interactive: false
                cellWidth: Math.floor((width + columnGap) / columns)
                cellHeight: cardHeight + rowGap
                model: screen.shell.watchLaterList
                delegate: DownloadCandidateCard {
                    required property var model
                    required property int index
                    width: grid.cellWidth - grid.columnGap
                    height: grid.cardHeight
                    name: model.name
                    image: model.image
                    favorite: screen.shell.favoriteMovieCount >= 0 && screen.shell.isFavoriteMovie(model.itemId)
                    watchLater: screen.shell.watchLaterCount >= 0 && screen.shell.isWatchLaterMovie(model.itemId)
                    selected: index === screen.selection
                    onOpenRequested: screen.shell.openMovieById(model.itemId)
                    onFavoriteToggled: screen.shell.toggleFavoriteMovie(model.itemId)
                    onWatchLaterToggled: screen.shell.toggleWatchLaterMovie(model.itemId)
                    onDownloadRequested: screen.shell.downloadMovie(model.itemId)
                }
            }
        }
    }
}
