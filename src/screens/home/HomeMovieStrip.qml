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
    card: tv ? landscape : poster

    Component {
        id: landscape
        TvLandscapeCard {
            required property var model
            objectName: "stripMovie_" + model.itemId
            title: model.name
            image: model.image
            onActivated: strip.movieChosen(model.itemId)
        }
    }
    Component {
        id: poster
        MoviePosterCard {
            required property var model
            objectName: "stripMovie_" + model.itemId
            width: strip.compact ? 170 : 190
            height: strip.rowHeight
            name: model.name
            image: model.image
            rating: model.rating
            onOpened: strip.movieChosen(model.itemId)
        }
    }
}
