import QtQuick
import Korvu

// The television browse screen of movies, series or favourites: a large
// preview of the title under the remote's selection above one row of
// thumbnails. The selection is the shell's; the screen only draws it.
PageScaffold {
    id: screen
    objectName: "tvFeaturedBrowseScreen"
    required property var shell
    property string browseEyebrow
    property string rowTitle
    // The titles, a list model of the shell.
    property var items
    // "movie" or "series": which shell texts and operations apply.
    property string kind: "movie"
    // The movies and series sections offer categories; favourites do not.
    property bool categorized: false

    readonly property bool movies: kind === "movie"
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    readonly property int count: items ? items.count : 0
    readonly property int currentIndex: count === 0 ? -1 : Math.max(0, Math.min(count - 1, selection))
    // Bumped on every change of the list, so that `current` follows it.
    property int revision: 0
    readonly property var current: {
        revision;
        const row = currentIndex >= 0 ? items.get(currentIndex) : null;
        return row && row.itemId !== undefined ? row : null;
    }
    readonly property var categoryIds: !categorized ? []
        : movies ? (shell.movieCategoryList ? shell.movieCategoryList.ids : [])
        : (shell.seriesCategoryList ? shell.seriesCategoryList.ids : [])
    readonly property var favoriteIds: new Set(shell.favoriteMovieIds)

    function categoryName(id) {
        return movies ? shell.movieCategoryName(id) : shell.seriesCategoryName(id);
    }

    tv: true
    bare: true

    Connections {
        target: screen.items
        function onDataChanged() { ++screen.revision; }
        function onRowsInserted() { ++screen.revision; }
        function onRowsRemoved() { ++screen.revision; }
        function onModelReset() { ++screen.revision; }
    }

    EmptyState {
        objectName: "noTitles"
        anchors.centerIn: parent
        visible: screen.count === 0
        text: "Nessun titolo da mostrare."
        icon: "inbox"
    }

    TvBrowseHeroPanel {
        id: hero
        objectName: "browseHero"
        visible: screen.current !== null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * 0.48
        eyebrow: screen.browseEyebrow
        title: screen.current ? screen.current.name : ""
        image: screen.current ? screen.current.image : ""
        meta: !screen.current ? "" : screen.movies ? screen.shell.movieBrowseMeta(screen.current.itemId)
                                                   : screen.shell.seriesBrowseMeta(screen.current.itemId)
        plot: screen.shell.previewPlot || ""
        loading: screen.shell.previewLoading === true
        hasFavoriteButton: screen.movies
        favorite: screen.current !== null && screen.favoriteIds.has(screen.current.itemId)
        favoriteFocused: screen.shell.movieBrowseFavoriteFocused === true
        onFavoriteToggled: screen.shell.toggleFavoriteMovie(screen.current.itemId)
    }

    Column {
        visible: screen.count > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: hero.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        spacing: 8

        QuickCategoryStrip {
            objectName: "quickCategoryStrip"
            visible: screen.categoryIds.length > 0
            width: parent.width
            categoryIds: screen.categoryIds
            selectedId: screen.movies ? screen.shell.movieCategoryId : screen.shell.seriesCategoryId
            categoryLabel: id => screen.categoryName(id)
            onCategoryChosen: id => screen.movies ? screen.shell.setMovieCategory(id) : screen.shell.setSeriesCategory(id)
        }
        Text {
            objectName: "rowTitle"
            text: screen.rowTitle
            color: Theme.text
            font.pixelSize: 15
            font.bold: true
        }
        ListView {
            id: row
            objectName: "thumbnailRow"
            width: parent.width
            height: 158 * 9 / 16
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            highlightFollowsCurrentItem: false
            keyNavigationEnabled: false
            model: screen.items
            delegate: TvBrowseThumbnail {
                required property int index
                required property var model
                objectName: "thumbnail_" + model.itemId
                title: model.name
                image: model.image
                selected: index === screen.selection
                onActivated: screen.movies ? screen.shell.openMovieById(model.itemId)
                                           : screen.shell.openSeriesById(model.itemId)
            }

            function reveal() {
                if (screen.selection >= 0 && screen.selection < count)
                    positionViewAtIndex(screen.selection, ListView.Contain);
            }
            Connections {
                target: screen
                function onSelectionChanged() { row.reveal(); }
            }
            onCountChanged: Qt.callLater(reveal)
            onWidthChanged: Qt.callLater(reveal)
        }
    }
}
