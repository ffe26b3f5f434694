import QtQuick
import Korvu

// A poster grid of movies: the movies section with its category and sort
// filters, and, without filters, the favourites, watch-later and recently
// added lists. Everything comes from `shell`; every action is one of its
// operations.
PageScaffold {
    id: screen
    objectName: "moviesScreen"
    required property var shell
    // The movies shown, a list model of the shell.
    property var movies
    // The size of the whole catalogue, or -1 for the lists without one.
    property int total: -1
    // The movies section: category and sort filters.
    property bool filtered: false

    readonly property bool compact: shell.compactLayout === true
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    readonly property int shown: movies ? movies.count : 0
    readonly property var categoryIds: filtered && shell.movieCategoryList ? shell.movieCategoryList.ids : []
    readonly property var favoriteIds: new Set(shell.favoriteMovieIds)
    readonly property var watchLaterIds: new Set(shell.watchLaterMovieIds)
    readonly property var progress: shell.movieProgress || ({})

    tv: shell.tvShell === true
    eyebrow: total >= 0 ? shown + " di " + total + " nel catalogo" : shown + " nel catalogo"

    CatalogFilters {
        id: filters
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: screen.compact ? 16 : 28
        anchors.rightMargin: screen.compact ? 16 : 28
        visible: screen.filtered
        tv: screen.tv
        categoryIds: screen.categoryIds
        selectedId: screen.shell.movieCategoryId
        categoryLabel: id => screen.shell.movieCategoryName(id)
        sortMode: screen.shell.movieSort
        sortLabel: mode => screen.shell.catalogSortLabel(mode)
        onCategoryChosen: id => screen.shell.setMovieCategory(id)
        onSortChosen: mode => screen.shell.movieSort = mode
    }

    EmptyState {
        objectName: "noMovies"
        anchors.centerIn: parent
        visible: screen.shown === 0
        text: "Nessun titolo da mostrare."
        icon: "inbox"
    }

    PosterGrid {
        id: grid
        objectName: "posterGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: screen.filtered ? filters.bottom : parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: screen.filtered ? 4 : 0
        visible: screen.shown > 0
        model: screen.movies
        columns: screen.shell.catalogGridColumns
        compact: screen.compact
        selection: screen.selection
        cardHeight: screen.compact ? 302 : 332
        delegate: MoviePosterCard {
            required property int index
            required property var model
            objectName: "movieCard_" + model.itemId
            width: grid.cardWidth
            height: grid.cardHeight
            name: model.name
            image: model.image
            rating: model.rating
            subtitle: screen.filtered ? screen.shell.movieCategoryName(model.categoryId) : ""
            progress: screen.progress[model.itemId]
            selected: index === screen.selection
            hasFavoriteButton: true
            hasWatchLaterButton: true
            hasDownloadButton: !screen.tv
            favorite: screen.favoriteIds.has(model.itemId)
            watchLater: screen.watchLaterIds.has(model.itemId)
            onOpened: screen.shell.openMovieById(model.itemId)
            onFavoriteToggled: screen.shell.toggleFavoriteMovie(model.itemId)
            onWatchLaterToggled: screen.shell.toggleWatchLaterMovie(model.itemId)
            onDownloadRequested: screen.shell.downloadMovie(model.itemId)
        }
    }
}
