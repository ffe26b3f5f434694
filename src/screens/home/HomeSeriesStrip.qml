import QtQuick
import Korvu

// A home strip of series in the television look: name and cover.
HomeStrip {
    id: strip
    signal seriesChosen(var seriesId)

    plainEmpty: true
    card: TvLandscapeCard {
        required property var record
        objectName: "stripSeries_" + record.itemId
        title: record.name
        image: record.image
        onActivated: strip.seriesChosen(record.itemId)
    }
}
