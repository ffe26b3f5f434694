import QtQuick
import Korvu

// A home strip of live channels in the television look: name and logo.
HomeStrip {
    id: strip
    signal channelChosen(var channelId)

    plainEmpty: true
    card: TvLandscapeCard {
        required property var model
        objectName: "stripChannel_" + model.itemId
        title: model.name
        image: model.image
        onActivated: strip.channelChosen(model.itemId)
    }
}
