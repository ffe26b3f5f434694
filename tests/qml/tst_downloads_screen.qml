import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 800

    // The stand-in shell is declared after the screen so that it outlives it.
    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: downloadsScreen
            anchors.fill: parent
            DownloadsScreen {
                id: downloadsScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeDownloadsShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "DownloadsScreen"
        when: windowShown

        function makeScreen() {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function task(id, status, progress, extra) {
            return Object.assign({ itemId: id, name: "Film " + id, image: "", status: status, progress: progress,
                                   filePath: "", error: "" }, extra || {});
        }
        function tileAt(screen, index) {
            const repeater = child(screen, "taskRepeater");
            tryVerify(() => repeater.itemAt(index) !== null, 2000);
            return repeater.itemAt(index);
        }
        function watchLater(screen) {
            for (const id of [101, 102, 103])
                screen.shell.watchLaterList.append({ itemId: id, name: "Da vedere " + id, image: "" });
        }

        function test_nothingYet() {
            const screen = makeScreen();
            compare(child(screen, "pageTitle").text, "Download");
            const notice = child(screen, "noDownloadsNotice");
            verify(notice.visible);
            compare(notice.text,
                    "Nessun download ancora avviato. Usa il pulsante Download su un film o da questa pagina.");
            verify(!child(screen, "taskList").visible);
            const empty = child(screen, "noWatchLaterState");
            verify(empty.visible);
            compare(empty.text, "Aggiungi film a Da vedere per prepararli al download.");
            verify(!child(screen, "watchLaterGrid").visible);
        }

        function test_statusLine_data() {
            return [
                { tag: "queued", task: task(1, "queued", 0), line: "In coda", bar: false },
                { tag: "running with length", task: task(1, "downloading", 0.426), line: "43%", bar: true,
                  indeterminate: false },
                { tag: "running past the end", task: task(1, "downloading", 1.7), line: "100%", bar: true,
                  indeterminate: false },
                { tag: "running without length", task: task(1, "downloading", -1), line: "Scaricamento in corso...",
                  bar: true, indeterminate: true },
                { tag: "just started", task: task(1, "downloading", 0), line: "Scaricamento in corso...", bar: true,
                  indeterminate: true },
                { tag: "completed", task: task(1, "completed", 1, { filePath: "/home/u/Downloads/KorvuIPTV/Film 1.mp4" }),
                  line: "/home/u/Downloads/KorvuIPTV/Film 1.mp4", bar: false },
                { tag: "failed", task: task(1, "failed", 0, { error: "HTTP 404" }), line: "HTTP 404", bar: false },
                { tag: "failed without text", task: task(1, "failed", 0), line: "Errore download", bar: false },
            ];
        }
        function test_statusLine(data) {
            const screen = makeScreen();
            screen.shell.downloads.append(data.task);
            const tile = tileAt(screen, 0);
            compare(child(tile, "taskName").text, "Film 1");
            compare(child(tile, "taskStatus").text, data.line);
            const bar = child(tile, "taskProgress");
            compare(bar.visible, data.bar);
            if (data.bar) {
                compare(bar.indeterminate, data.indeterminate);
                if (!data.indeterminate)
                    compare(bar.value, Math.min(1, data.task.progress));
            }
            verify(!child(screen, "noDownloadsNotice").visible);
        }

        function test_failedTileIsRedAndCannotOpen() {
            const screen = makeScreen();
            screen.shell.downloads.append(task(7, "failed", 0, { error: "Tempo scaduto" }));
            screen.shell.downloads.append(task(8, "completed", 1, { filePath: "/tmp/Film 8.mp4" }));
            const failed = tileAt(screen, 0);
            const completed = tileAt(screen, 1);
            tryVerify(() => completed.y >= failed.y + failed.height, 2000, "tiles laid out");
            compare(failed.border.color, failed.danger);
            compare(child(failed, "taskStatus").color, failed.danger);
            compare(completed.border.color, Theme.outline);
            verify(!child(failed, "openButton").enabled);
            mouseClick(child(failed, "openButton"));
            compare(screen.shell.calls, []);
            verify(child(completed, "openButton").enabled);
            mouseClick(child(completed, "openButton"));
            compare(screen.shell.calls, ["openFile 8"]);
        }

        function test_tilesKeepTheirOrderAndFollowProgress() {
            const screen = makeScreen();
            screen.shell.downloads.append(task(1, "completed", 1, { filePath: "/tmp/a.mp4" }));
            screen.shell.downloads.append(task(2, "downloading", 0.1));
            const first = tileAt(screen, 0);
            // A new download of the first title replaces it where it is.
            screen.shell.downloads.set(0, task(1, "downloading", 0.25));
            compare(tileAt(screen, 0), first);
            compare(child(first, "taskStatus").text, "25%");
            verify(!child(first, "openButton").enabled);
            compare(child(tileAt(screen, 1), "taskStatus").text, "10%");
        }

        function test_watchLaterCards() {
            const screen = makeScreen();
            screen.shell.favoriteIds = [102];
            watchLater(screen);
            const grid = child(screen, "watchLaterGrid");
            tryVerify(() => grid.visible && grid.itemAtIndex(2) !== null, 2000);
            verify(!child(screen, "noWatchLaterState").visible);
            const card = grid.itemAtIndex(1);
            verify(card.favorite);
            verify(card.watchLater);
            verify(!grid.itemAtIndex(0).favorite);
            mouseClick(child(card, "downloadButton"));
            mouseClick(child(card, "favoriteButton"));
            mouseClick(child(card, "watchLaterButton"));
            mouseClick(card, card.width / 2, 40);
            compare(screen.shell.calls, ["download 102", "favorite 102", "watchLater 102", "open 102"]);
        }

        function test_gridColumnsAndSelection() {
            const screen = makeScreen();
            watchLater(screen);
            const grid = child(screen, "watchLaterGrid");
            tryVerify(() => grid.itemAtIndex(2) !== null, 2000);
            // The test window's shorter side (800) makes the layout compact.
            verify(screen.compact);
            verify(grid.cellWidth - grid.columnGap <= 170, "columns at most 170 wide");
            compare(grid.itemAtIndex(0).height, 288);
            verify(!grid.itemAtIndex(2).selected);
            screen.shell.selectionIndex = 2;
            verify(grid.itemAtIndex(2).selected);
            screen.shell.menuMode = true;
            verify(!grid.itemAtIndex(2).selected);
        }
    }
}
