import QtQuick
import Korvu

// The row of quick actions under the hub tiles; "Download" only where
// downloads exist. The selected chip is scrolled into view.
ListView {
    id: row
    property int selection: -1
    property int favoriteCount: 0
    property int watchLaterCount: 0
    property bool showDownloads: true
    property bool compact: false
    // Called with the section the chosen action opens.
    signal sectionChosen(int section)

    implicitHeight: compact ? 72 : 82
    orientation: ListView.Horizontal
    spacing: 12
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    keyNavigationEnabled: false
    model: {
        const actions = [
            { icon: "star", title: "Preferiti", subtitle: favoriteCount + " salvati", section: Sections.favorites },
            { icon: "bookmark", title: "Da vedere", subtitle: watchLaterCount + " titoli", section: Sections.watchLater },
            { icon: "calendar_month", title: "Guida TV", subtitle: "Canali e archivio", section: Sections.epg },
        ];
        if (showDownloads)
            actions.push({ icon: "download", title: "Download", subtitle: "Offline e coda", section: Sections.downloads });
        actions.push({ icon: "settings", title: "Impostazioni", subtitle: "Provider e catalogo", section: Sections.settings });
        return actions;
    }
    delegate: QuickActionChip {
        required property int index
        required property var modelData
        objectName: "quickAction_" + modelData.title
        height: row.height
        icon: modelData.icon
        title: modelData.title
        subtitle: modelData.subtitle
        selected: index === row.selection
        onActivated: row.sectionChosen(modelData.section)
    }

    onSelectionChanged: {
        if (selection >= 0 && selection < count)
            positionViewAtIndex(selection, ListView.Contain);
    }
}
