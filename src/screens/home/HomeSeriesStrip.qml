import QtQuick
import Korvu

// A home strip of series in the television look: name and cover.
HomeStrip {
    id: strip
    signal seriesChosen(var seriesId)

    plainEmpty: true
    card: TvLandscapeCard {
        required property var model
        objectName: "stripSeries_" + model.itemId
        title: model.name
        image: model.image
        onActivated: strip.seriesChosen(model.itemId)
    }
}
