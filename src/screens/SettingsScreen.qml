import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu

// Provider profiles: the saved lists, the form for a new or changed one, the
// library summary and the application's version.
PageScaffold {
    id: screen
    objectName: "settingsScreen"
    readonly property bool tv: KorvuNativeShell.tvShell
    readonly property int selection: KorvuNativeShell.menuMode ? -1 : KorvuNativeShell.selectionIndex
    readonly property int profileCount: KorvuNativeShell.profiles.count

    eyebrow: "Provider"
    title: "Impostazioni"
    bare: tv

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.leftMargin: screen.narrow ? 20 : 36
        anchors.rightMargin: screen.narrow ? 20 : 36
        contentHeight: content.implicitHeight + 36
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // One column; a grid only so the television order can swap the bands.
        GridLayout {
            id: content
            width: Math.min(scroller.width, 920)
            columns: 1
            rowSpacing: 18

            SettingsBand {
                id: formBand
                objectName: "formBand"
                Layout.fillWidth: true
                Layout.row: screen.tv ? 1 : 0
                title: "Nuova lista IPTV"

                InlineNotice {
                    objectName: "noProfilesNotice"
                    visible: screen.profileCount === 0
                    width: parent.width
                    text: screen.tv ? "Nessuna lista salvata. Compila i campi sotto e premi Salva e carica."
                                    : "Nessuna lista salvata. Inserisci un profilo Xtream e premi Salva e carica."
                }
                Repeater {
                    model: KorvuNativeShell.profiles
                    delegate: ProfileTile {
                        required property int index
                        width: formBand.width - 2 * (screen.tv ? 12 : 20)
                        selected: screen.selection === index
                    }
                }
                FormField {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    label: "Nome lista"
                    placeholderText: screen.tv ? "Es. Casa, Sport…" : "Es. Casa, Sport, Provider principale"
                    state: KorvuNativeShell.titleField
                    selected: screen.selection === screen.profileCount
                    onSubmitted: KorvuNativeShell.saveAndLoadProfile()
                }
                FormField {
                    id: serverField
                    objectName: "serverField"
                    width: parent.width
                    label: "Server URL"
                    state: KorvuNativeShell.serverField
                    selected: screen.selection === screen.profileCount + 1
                    onSubmitted: KorvuNativeShell.saveAndLoadProfile()
                }
                FormField {
                    id: userField
                    objectName: "userField"
                    width: parent.width
                    label: "Username"
                    state: KorvuNativeShell.userField
                    selected: screen.selection === screen.profileCount + 2
                    onSubmitted: KorvuNativeShell.saveAndLoadProfile()
                }
                FormField {
                    id: passField
                    objectName: "passField"
                    width: parent.width
                    label: "Password"
                    secret: true
                    state: KorvuNativeShell.passField
                    selected: screen.selection === screen.profileCount + 3
                    onSubmitted: KorvuNativeShell.saveAndLoadProfile()
                }
                Row {
                    spacing: 12
                    Button {
                        id: saveButton
                        objectName: "saveButton"
                        text: "Salva e carica"
                        onClicked: KorvuNativeShell.saveAndLoadProfile()
                        contentItem: Row {
                            spacing: 8
                            Text { text: "cloud_sync"; font.family: Theme.iconFont; font.pixelSize: 20; color: Theme.background }
                            Text { text: saveButton.text; color: Theme.background; font.bold: true; font.pixelSize: 14 }
                        }
                        background: Rectangle {
                            radius: 12
                            color: Theme.accent
                            border.width: screen.selection === screen.profileCount + 4 ? 2 : 0
                            border.color: Theme.text
                        }
                        padding: 12
                    }
                    ReloadButton {
                        objectName: "reloadButton"
                        text: screen.tv ? "Ricarica" : "Ricarica dal provider"
                        selected: screen.selection === screen.profileCount + 5
                    }
                }
                Text {
                    width: parent.width
                    text: screen.tv ? "Cache catalogo 24h. Ricarica forza un nuovo download."
                                    : "Il catalogo viene riusato dalla cache per 24 ore. Ricarica dal provider forza un nuovo download."
                    color: Theme.mutedText
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }

            SettingsBand {
                objectName: "libraryBand"
                Layout.fillWidth: true
                Layout.row: screen.tv ? 0 : 1
                title: "Stato libreria"

                Flow {
                    width: parent.width
                    spacing: 10
                    MetricPill { objectName: "livePill"; label: "Live TV"; value: KorvuNativeShell.liveCount; compact: screen.tv }
                    MetricPill { objectName: "moviePill"; label: "Film"; value: KorvuNativeShell.movieCount; compact: screen.tv }
                    MetricPill { objectName: "seriesPill"; label: "Serie"; value: KorvuNativeShell.seriesCount; compact: screen.tv }
                    MetricPill { objectName: "favoritePill"; label: "Preferiti"; value: KorvuNativeShell.favoriteMovieCount; compact: screen.tv }
                    MetricPill { objectName: "watchLaterPill"; label: "Da vedere"; value: KorvuNativeShell.watchLaterCount; compact: screen.tv }
                    MetricPill { label: "Cache"; value: "24h"; compact: screen.tv }
                    MetricPill { visible: !screen.tv; label: "Player"; value: "libmpv" }
                }
                Column {
                    visible: screen.tv && KorvuNativeShell.hasActiveProfile
                    spacing: 8
                    ReloadButton {
                        text: "Ricarica dal provider"
                        selected: screen.selection === screen.profileCount + 5
                    }
                    Text {
                        text: "Forza un nuovo download della lista attiva (ignora cache 24h)."
                        color: Theme.mutedText
                        font.pixelSize: 13
                    }
                }
            }

            Text {
                objectName: "versionLine"
                Layout.fillWidth: true
                Layout.row: 2
                horizontalAlignment: Text.AlignHCenter
                text: KorvuNativeShell.appVersionLine
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
    }

    // OK on a form entry of the remote's selection starts typing there.
    Connections {
        target: KorvuNativeShell
        function onSettingsFieldFocusRequested(field) {
            [titleField, serverField, userField, passField][field].input.forceActiveFocus();
        }
    }
}
