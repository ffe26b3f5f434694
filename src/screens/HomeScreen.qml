import QtQuick
import Korvu

// The home section. On the desktop a dashboard: hub tiles with the catalogue
// counts, quick actions and three movie strips. On the television the
// continue-watching hero and five strips. Everything comes from `shell`;
// every action is one of its operations.
PageScaffold {
    id: screen
    objectName: "homeScreen"
    required property var shell

    readonly property bool compact: shell.compactLayout === true
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex

    tv: shell.tvShell === true
    bare: tv
    eyebrow: "IN EVIDENZA"
    title: "Korvu IPTV"

    // The television's own parts are named by file, not used as types, so
    // that the desktop never loads them: loading their types took some 6-8 ms
    // of processor time before the window's first frame.
    function showTelevisionParts() {
        if (tv) {
            tvHero.setSource("home/TvHomeHero.qml",
                             { objectName: "tvHomeHero", target: Qt.binding(() => screen.shell.tvHomeHero) });
            tvRecentStrips.setSource("home/TvRecentStrips.qml", { shell: screen.shell });
        } else {
            tvHero.source = "";
            tvRecentStrips.source = "";
        }
    }
    onTvChanged: showTelevisionParts()
    Component.onCompleted: showTelevisionParts()

    Flickable {
        id: page
        objectName: "homeContent"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: content.implicitHeight + 2 * content.y
        contentWidth: width

        Column {
            id: content
            x: screen.tv ? 0 : (screen.compact ? 16 : 36)
            y: screen.tv ? 0 : 8
            width: page.width - 2 * x
            spacing: screen.tv ? 12 : 24

            // Desktop dashboard.
            HomeHeroGrid {
                objectName: "homeHeroGrid"
                visible: !screen.tv
                width: parent.width
                height: implicitHeight
                selection: screen.selection
                liveCount: screen.shell.liveCount
                movieCount: screen.shell.movieCount
                seriesCount: screen.shell.seriesCount
                onLiveChosen: screen.shell.changeSection(Sections.live)
                onMoviesChosen: screen.shell.changeSection(Sections.movies)
                onSeriesChosen: screen.shell.changeSection(Sections.series)
            }

            // Television hero.
            Loader {
                id: tvHero
                visible: item !== null && item.hasTarget
                width: parent.width
                Connections {
                    target: tvHero.item
                    function onActionTriggered() { screen.shell.activateTvHomeHero(); }
                }
            }

            LoadingBand {
                objectName: "homeLoading"
                visible: screen.shell.catalogLoading === true
                x: screen.tv ? 32 : 0
                width: parent.width - 2 * x
                text: screen.shell.statusMessage
            }

            HomeQuickActions {
                id: quickActions
                objectName: "homeQuickActions"
                visible: !screen.tv
                width: parent.width
                height: implicitHeight
                compact: screen.compact
                selection: screen.selection >= 3 ? screen.selection - 3 : -1
                favoriteCount: screen.shell.favoriteMovieCount
                watchLaterCount: screen.shell.watchLaterCount
                showDownloads: !screen.tv
                onSectionChosen: section => screen.shell.changeSection(section)

                EnsureVisibleWhenSelected {
                    target: quickActions
                    selected: quickActions.selection >= 0
                }
            }

            Column {
                objectName: "homeStrips"
                x: screen.tv ? 32 : 0
                width: parent.width - 2 * x
                spacing: screen.tv ? 12 : 24

                HomeMovieStrip {
                    objectName: "favoritesStrip"
                    width: parent.width
                    tv: screen.tv
                    compact: screen.compact
                    title: "Preferiti"
                    emptyText: "Nessun preferito salvato."
                    source: screen.shell.favoriteMovieList
                    onMovieChosen: id => screen.shell.openMovieById(id)
                }
                HomeMovieStrip {
                    objectName: "watchLaterStrip"
                    visible: !screen.tv
                    width: parent.width
                    compact: screen.compact
                    title: "Da vedere"
                    emptyText: "Nessun titolo in Da vedere."
                    source: screen.shell.watchLaterList
                    onMovieChosen: id => screen.shell.openMovieById(id)
                }
                Loader {
                    id: tvRecentStrips
                    visible: item !== null
                    width: parent.width
                }
                HomeMovieStrip {
                    objectName: "newArrivalsStrip"
                    width: parent.width
                    tv: screen.tv
                    compact: screen.compact
                    title: screen.tv ? "Nuovi arrivi" : "Aggiunti di recente"
                    emptyText: "Carica una playlist in Impostazioni."
                    source: screen.shell.recentlyAddedList
                    onMovieChosen: id => screen.shell.openMovieById(id)
                }
            }
        }
    }
}
