import QtQuick
import Korvu

// The search results that replace the home screen while a search text is
// set: the matching channels, movies and series of the shell's filtered
// lists. A channel plays in the live section, a movie opens its detail, a
// series opens in the series section.
PageScaffold {
    id: screen
    objectName: "searchResultsScreen"
    required property var shell

    readonly property int resultCount: shell.liveList.count + shell.movieList.count + shell.seriesList.count
    readonly property string countLine: resultCount + " risultati per \"" + shell.searchQuery + "\""

    function playChannel(channelId) {
        shell.changeSection(Sections.live);
        shell.playLive(channelId);
    }
    function openSeries(seriesId) {
        shell.changeSection(Sections.series);
        shell.openSeriesById(seriesId);
    }

    tv: shell.tvShell === true
    bare: tv
    title: "Cerca"
    eyebrow: countLine

    Flickable {
        id: page
        objectName: "searchContent"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: (screen.tv ? tvResults.implicitHeight + 28 : desktopResults.implicitHeight + 56)

        Column {
            id: desktopResults
            visible: !screen.tv
            x: 28
            y: 28
            width: page.width - 56
            spacing: 26

            SearchSection {
                objectName: "liveResults"
                width: parent.width
                title: "Live TV"
                emptyText: "Nessun canale trovato."
                source: screen.shell.liveList
                tile: ChannelTile {
                    required property var model
                    objectName: "searchChannel_" + model.itemId
                    width: parent ? parent.width : 0
                    streamId: model.itemId
                    name: model.name
                    image: model.image
                    categoryText: screen.shell.liveCategoryName(model.categoryId)
                    onPlayed: screen.playChannel(model.itemId)
                }
            }
            SearchSection {
                objectName: "movieResults"
                width: parent.width
                title: "Film"
                emptyText: "Nessun film trovato."
                source: screen.shell.movieList
                tile: SearchMediaTile {
                    required property var model
                    objectName: "searchMovie_" + model.itemId
                    width: parent ? parent.width : 0
                    title: model.name
                    image: model.image
                    subtitle: model.containerExtension.toUpperCase()
                    onActivated: screen.shell.openMovieById(model.itemId)
                }
            }
            SearchSection {
                objectName: "seriesResults"
                width: parent.width
                title: "Serie"
                emptyText: "Nessuna serie trovata."
                source: screen.shell.seriesList
                tile: SearchMediaTile {
                    required property var model
                    objectName: "searchSeries_" + model.itemId
                    width: parent ? parent.width : 0
                    title: model.name
                    image: model.image
                    subtitle: model.year
                    onActivated: screen.openSeries(model.itemId)
                }
            }
        }

        Column {
            id: tvResults
            visible: screen.tv
            x: 32
            y: 8
            width: page.width - 64
            spacing: 12

            Text {
                objectName: "tvCountLine"
                text: screen.countLine
                color: Theme.mutedText
                font.pixelSize: 11
                font.bold: true
                font.letterSpacing: 1.5
            }
            HomeChannelStrip {
                objectName: "tvLiveResults"
                width: parent.width
                title: "Live TV"
                emptyText: "Nessun canale trovato."
                source: screen.shell.liveList
                limit: -1
                onChannelChosen: id => screen.playChannel(id)
            }
            HomeMovieStrip {
                objectName: "tvMovieResults"
                width: parent.width
                tv: true
                title: "Film"
                emptyText: "Nessun film trovato."
                source: screen.shell.movieList
                limit: -1
                onMovieChosen: id => screen.shell.openMovieById(id)
            }
            HomeSeriesStrip {
                objectName: "tvSeriesResults"
                width: parent.width
                title: "Serie"
                emptyText: "Nessuna serie trovata."
                source: screen.shell.seriesList
                limit: -1
                onSeriesChosen: id => screen.openSeries(id)
            }
        }
    }
}
