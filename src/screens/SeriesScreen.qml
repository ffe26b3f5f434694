import QtQuick
import Korvu

// The series section on the desktop: category and sort filters above a
// poster grid of the filtered series. Everything comes from `shell`; every
// action is one of its operations.
PageScaffold {
    id: screen
    objectName: "seriesScreen"
    required property var shell

    readonly property var seriesList: shell.seriesList
    readonly property bool compact: shell.compactLayout === true
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    readonly property int shown: seriesList ? seriesList.count : 0
    readonly property var categoryIds: shell.seriesCategoryList ? shell.seriesCategoryList.ids : []
    readonly property var favoriteIds: new Set(shell.favoriteSeriesIds)
    readonly property var progress: shell.seriesProgress || ({})

    tv: shell.tvShell === true
    title: "Serie"
    eyebrow: shown + " di " + shell.seriesCount + " nel catalogo"

    CatalogFilters {
        id: filters
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: screen.compact ? 16 : 28
        anchors.rightMargin: screen.compact ? 16 : 28
        tv: screen.tv
        categoryIds: screen.categoryIds
        selectedId: screen.shell.seriesCategoryId
        categoryLabel: id => screen.shell.seriesCategoryName(id)
        sortMode: screen.shell.seriesSort
        sortLabel: mode => screen.shell.catalogSortLabel(mode)
        onCategoryChosen: id => screen.shell.setSeriesCategory(id)
        onSortChosen: mode => screen.shell.seriesSort = mode
    }

    EmptyState {
        objectName: "noSeries"
        anchors.centerIn: parent
        visible: screen.shown === 0
        text: "Nessuna serie da mostrare."
        icon: "inbox"
    }

    PosterGrid {
        id: grid
        objectName: "posterGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: filters.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        visible: screen.shown > 0
        model: screen.seriesList
        columns: screen.shell.catalogGridColumns
        compact: screen.compact
        selection: screen.selection
        cardHeight: screen.compact ? 302 : 320
        delegate: SeriesPosterCard {
            required property int index
            required property var model
            objectName: "seriesCard_" + model.itemId
            width: grid.cardWidth
            height: grid.cardHeight
            name: model.name
            image: model.image
            rating: model.rating
            year: model.year
            categoryText: screen.shell.seriesCategoryName(model.categoryId)
            progress: screen.progress[model.itemId]
            selected: index === screen.selection
            hasDownloadButton: !screen.tv
            favorite: screen.favoriteIds.has(model.itemId)
            onOpened: screen.shell.openSeriesById(model.itemId)
            onFavoriteToggled: screen.shell.toggleFavoriteSeries(model.itemId)
            onDownloadRequested: screen.shell.downloadSeries(model.itemId)
        }
    }
}
