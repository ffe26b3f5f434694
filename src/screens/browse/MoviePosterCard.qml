import QtQuick
import Korvu

// A movie's poster card. Each optional button is present when its flag is
// set: "Preferiti" and "Da vedere" toggle the lists, "Download" saves the
// movie; "Dettagli" always opens it.
PosterCard {
    id: card
    property bool hasFavoriteButton: false
    property bool hasWatchLaterButton: false
    property bool hasDownloadButton: false
    property bool favorite: false
    property bool watchLater: false
    signal favoriteToggled()
    signal watchLaterToggled()
    signal downloadRequested()

    kindLabel: "MOVIE"
    reservedHeight: 72 + 36 * ((hasFavoriteButton ? 1 : 0) + (hasWatchLaterButton ? 1 : 0) + (hasDownloadButton ? 1 : 0))

    CardIconButton {
        icon: "chevron_right"
        tooltip: "Dettagli"
        onClicked: card.opened()
    }
    CardIconButton {
        objectName: "favoriteButton"
        visible: card.hasFavoriteButton
        icon: card.favorite ? "star" : "star_border"
        active: card.favorite
        tooltip: "Preferiti"
        onClicked: card.favoriteToggled()
    }
    CardIconButton {
        objectName: "watchLaterButton"
        visible: card.hasWatchLaterButton
        icon: card.watchLater ? "bookmark" : "bookmark_border"
        active: card.watchLater
        tooltip: "Da vedere"
        onClicked: card.watchLaterToggled()
    }
    CardIconButton {
        objectName: "downloadButton"
        visible: card.hasDownloadButton
        icon: "download"
        tooltip: "Download"
        onClicked: card.downloadRequested()
    }
}
