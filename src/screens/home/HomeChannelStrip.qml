import QtQuick
import Korvu

// A home strip of live channels in the television look: name and logo.
HomeStrip {
    id: strip
    signal channelChosen(var channelId)

    plainEmpty: true
    card: TvLandscapeCard {
        required property var record
        objectName: "stripChannel_" + record.itemId
        title: record.name
        image: record.image
        onActivated: strip.channelChosen(record.itemId)
    }
}
