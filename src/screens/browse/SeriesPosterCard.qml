import QtQuick
import Korvu

// A series' poster card: the year and the category under the name,
// "Apri episodi" to open it, "Preferiti" and, when present, "Download" of
// the whole series.
PosterCard {
    id: card
    property string year
    property string categoryText
    property bool hasDownloadButton: false
    property bool favorite: false
    signal favoriteToggled()
    signal downloadRequested()

    kindLabel: "SERIE"
    subtitle: [year, categoryText].filter(part => part !== "").join(" · ")
    showSubtitle: true
    reservedHeight: 72 + 36 + (hasDownloadButton ? 36 : 0)

    CardIconButton {
        icon: "chevron_right"
        tooltip: "Apri episodi"
        onClicked: card.opened()
    }
    CardIconButton {
        objectName: "favoriteButton"
        icon: card.favorite ? "star" : "star_border"
        active: card.favorite
        tooltip: "Preferiti"
        onClicked: card.favoriteToggled()
    }
    CardIconButton {
        objectName: "downloadButton"
        visible: card.hasDownloadButton
        icon: "download"
        tooltip: "Download"
        onClicked: card.downloadRequested()
    }
}
