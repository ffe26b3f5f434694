import QtQuick
import QtTest
import Korvu
import "contrast.js" as Contrast

Item {
    id: root
    width: 1280
    height: 900

    Component {
        id: screenComponent
        SettingsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        function tile(screen, id) {
            const found = findChild(screen, "profileTile_" + id);
            verify(found, "profile row " + id);
            return found;
        }

        // The button's text against what is behind it: its own background
        // when that is drawn, else the row.
        function verifyReadable(row, name) {
            const button = findChild(row, name);
            const text = findChild(button, "buttonText");
            verify(text, name + " text");
            const behind = button.background.color.a > 0 ? button.background.color : row.color;
            verify(Contrast.ratio(text.color, behind) >= 4.5, name + ": " + text.color + " on " + behind);
        }

        // Each saved profile has a row with its name and address; the active
        // one is marked and its "Usa" is off, both readable; "Usa" on another
        // makes it the active list, and the delete button removes its row.
        function test_profileRowsShowAndAct() {
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            tryCompare(KorvuNativeShell.profiles, "count", 2);
            tryVerify(() => findChild(screen, "profileTile_due") !== null, 5000, "the second row is shown");

            const home = tile(screen, "uno");
            compare(findChild(home, "profileName").text, "Casa");
            compare(findChild(home, "profileSubtitle").text, "127.0.0.1:9 · a");
            verify(home.active);
            compare(findChild(home, "useButton").text, "Attiva");
            verify(!findChild(home, "useButton").enabled);
            verifyReadable(home, "useButton");
            const sport = tile(screen, "due");
            compare(findChild(sport, "profileName").text, "Sport");
            verify(!sport.active);
            compare(findChild(sport, "useButton").text, "Usa");
            verifyReadable(sport, "useButton");

            mouseClick(findChild(sport, "useButton"));
            tryVerify(() => findChild(screen, "profileTile_due") !== null && tile(screen, "due").active, 5000,
                      "\"Usa\" makes the second profile active");
            verify(!tile(screen, "uno").active);
            compare(KorvuNativeShell.activeProfileTitle, "Sport");

            mouseClick(findChild(tile(screen, "uno"), "deleteButton"));
            tryCompare(KorvuNativeShell.profiles, "count", 1);
            tryVerify(() => findChild(screen, "profileTile_uno") === null, 5000, "the deleted row goes");
            verify(tile(screen, "due").active);
        }
    }
}
