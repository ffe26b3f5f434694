import QtQuick
import Korvu

// Shows the screen of the shell's current section.
FocusScope {
    id: host
    objectName: "sectionHost"

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (KorvuNativeShell.section) {
            case Sections.settings:
                return settingsScreen;
            case Sections.live:
                return liveScreen;
            case Sections.movies:
                return KorvuNativeShell.selectedMovie.id !== undefined ? movieDetailScreen : placeholderScreen;
            case Sections.series:
                return KorvuNativeShell.selectedSeries.id !== undefined ? seriesDetailScreen : placeholderScreen;
            default:
                return placeholderScreen;
            }
        }
    }

    Component {
        id: liveScreen
        LiveScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: movieDetailScreen
        MovieDetailScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: seriesDetailScreen
        SeriesDetailScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: settingsScreen
        SettingsScreen {}
    }

    Component {
        id: placeholderScreen
        PageScaffold {
            title: KorvuNativeShell.sectionLabel(KorvuNativeShell.section)
        }
    }
}
