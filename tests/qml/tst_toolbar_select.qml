import QtQuick
import QtTest
import Korvu
import "contrast.js" as Contrast

Item {
    id: root
    width: 600
    height: 500

    Component {
        id: selectComponent
        ToolbarSelect {
            objectName: "categorySelect"
            x: 20
            y: 20
            width: 300
            label: "Categoria"
            values: ["", "1", "2"]
            valueLabel: value => value === "" ? "Tutte le categorie" : "Categoria " + value
        }
    }

    TestCase {
        name: "ToolbarSelect"
        when: windowShown

        // Every entry of the open list is readable on the dark theme, the
        // highlighted one too, and choosing one reports its value. A click
        // leaves the keys with the shell, so the test gives the box the focus
        // to move the highlight.
        function test_entriesAreReadable() {
            const select = createTemporaryObject(selectComponent, root);
            verify(select);
            const chosen = signalSpyComponent.createObject(select, { target: select, signalName: "valueChosen" });
            const combo = select.comboBox;
            mouseClick(combo);
            tryVerify(() => combo.popup.opened);
            combo.forceActiveFocus();
            keyClick(Qt.Key_Down);
            tryCompare(combo, "highlightedIndex", 1);
            const list = combo.popup.contentItem;
            const second = list.itemAtIndex(1);
            for (let i = 0; i < select.values.length; ++i) {
                const entry = list.itemAtIndex(i);
                verify(entry, "entry " + i);
                const text = findChild(entry, "entryText");
                const background = findChild(entry, "entryBackground");
                verify(Contrast.ratio(text.color, background.color) >= 4.5,
                       "entry " + i + " highlighted " + entry.highlighted + ": " + text.color + " on " + background.color);
            }
            verify(second.highlighted);
            keyClick(Qt.Key_Return);
            compare(chosen.count, 1);
            compare(chosen.signalArguments[0][0], "1");
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
