import QtQuick
import Korvu

// A home strip of movies: landscape pictures on the television, poster cards
// without list marks on the desktop. Choosing one reports its id.
HomeStrip {
    id: strip
    property bool tv: false
    property bool compact: false
    signal movieChosen(var movieId)

    titleSize: tv ? 15 : (compact ? 18 : 22)
    rowHeight: tv ? 158 * 9 / 16 : (compact ? 240 : 290)
    itemSpacing: tv ? 8 : 14
    cardWidth: tv ? 158 : (compact ? 170 : 190)
    card: tv ? landscape : poster

    Component {
        id: landscape
        TvLandscapeCard {
            required property var record
            objectName: "stripMovie_" + record.itemId
            title: record.name
            image: record.image
            onActivated: strip.movieChosen(record.itemId)
        }
    }
    Component {
        id: poster
        MoviePosterCard {
            required property var record
            objectName: "stripMovie_" + record.itemId
            width: strip.cardWidth
            height: strip.rowHeight
            name: record.name
            image: record.image
            rating: record.rating
            onOpened: strip.movieChosen(record.itemId)
        }
    }
}
