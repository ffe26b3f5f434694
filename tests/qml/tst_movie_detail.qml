import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: detail
            anchors.fill: parent
            MovieDetailScreen {
                id: detail
                anchors.fill: parent
                shell: fakeShell
            }
            FakeDetailShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "MovieDetailScreen"
        when: windowShown

        function makeScreen(shellProperties) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            waitForRendering(holder.screen);
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function shown(item, name) {
            const found = findChild(item, name);
            return !!found && found.visible;
        }

        function test_buttonsAndProgress_data() {
            return [
                { tag: "desktop, 40 % resumable", tv: false, progress: { fraction: 0.4, seen: false, canResume: true },
                  buttons: ["backButton", "resumeButton", "restartButton", "downloadButton"], primary: "Riprendi",
                  watched: "40% visto", fill: 0.4 },
                { tag: "desktop, seen at 95 %", tv: false, progress: { fraction: 0.95, seen: true, canResume: false },
                  buttons: ["backButton", "playButton", "downloadButton"], primary: "Play", watched: "Visto", fill: 1 },
                { tag: "desktop, no duration saved", tv: false, progress: { fraction: 0, seen: false, canResume: true },
                  buttons: ["backButton", "resumeButton", "restartButton", "downloadButton"], primary: "Riprendi",
                  watched: "", fill: 0 },
                { tag: "television, 40 % resumable", tv: true, progress: { fraction: 0.4, seen: false, canResume: true },
                  buttons: ["backButton", "resumeButton", "restartButton", "favoriteButton"], primary: "Riprendi",
                  watched: "40% visto", fill: 0.4 },
                { tag: "television, seen at 95 %", tv: true, progress: { fraction: 0.95, seen: true, canResume: false },
                  buttons: ["backButton", "playButton", "favoriteButton"], primary: "Riproduci", watched: "Visto",
                  fill: 1 },
            ];
        }
        function test_buttonsAndProgress(data) {
            const screen = makeScreen({ tvShell: data.tv, selectedMovieProgress: data.progress });
            const all = ["backButton", "resumeButton", "restartButton", "playButton", "downloadButton", "favoriteButton"];
            for (const name of all)
                compare(shown(screen, name), data.buttons.indexOf(name) >= 0, name);
            const primary = child(screen, data.progress.canResume ? "resumeButton" : "playButton");
            compare(primary.text, data.primary);
            compare(shown(screen, "watchedText"), data.watched !== "");
            const bar = child(screen, "watchProgressBar");
            compare(bar.visible, data.fill > 0);
            if (data.watched !== "")
                compare(child(screen, "watchedText").text, data.watched);
            if (data.fill > 0)
                fuzzyCompare(child(bar, "watchProgressFill").width, bar.width * data.fill, 0.5);
        }

        function test_desktopButtonsCallTheShell_data() {
            return [
                { tag: "resume", button: "resumeButton", canResume: true, call: "play 7 resume" },
                { tag: "restart", button: "restartButton", canResume: true, call: "play 7 from start" },
                { tag: "play", button: "playButton", canResume: false, call: "play 7 from start" },
                { tag: "download", button: "downloadButton", canResume: false, call: "download 7" },
                { tag: "back", button: "backButton", canResume: false, call: "back" },
            ];
        }
        function test_desktopButtonsCallTheShell(data) {
            const screen = makeScreen({ selectedMovieProgress: { fraction: 0.4, seen: false, canResume: data.canResume } });
            mouseClick(child(screen, data.button));
            compare(screen.shell.calls, [data.call]);
        }

        function test_desktopPage() {
            const screen = makeScreen();
            compare(child(screen, "pageTitle").text, "Il Grande Film");
            verify(shown(screen, "poster"));
            verify(shown(screen, "playerCard"));
            // The desktop page shows neither plot nor genre.
            verify(!findChild(screen, "plotText"));
        }

        function test_televisionSelectionMarks_data() {
            return [
                { tag: "main action", canResume: true, selection: 0, marked: "resumeButton", colour: "#ffffff" },
                { tag: "restart", canResume: true, selection: 1, marked: "restartButton", colour: "#45c7f1" },
                { tag: "favourite when resumable", canResume: true, selection: 2, marked: "favoriteButton", colour: "#45c7f1" },
                { tag: "back when resumable", canResume: true, selection: 3, marked: "backButton", colour: "#45c7f1" },
                { tag: "favourite", canResume: false, selection: 1, marked: "favoriteButton", colour: "#45c7f1" },
                { tag: "back", canResume: false, selection: 2, marked: "backButton", colour: "#45c7f1" },
                { tag: "menu mode marks nothing", canResume: false, selection: 0, menu: true, marked: "" },
            ];
        }
        function test_televisionSelectionMarks(data) {
            const screen = makeScreen({ tvShell: true, menuMode: data.menu === true, selectionIndex: data.selection,
                                        selectedMovieProgress: { fraction: 0.4, seen: false, canResume: data.canResume } });
            for (const name of ["resumeButton", "playButton", "restartButton", "favoriteButton", "backButton"]) {
                const button = findChild(screen, name);
                if (!button || !button.visible)
                    continue;
                const frame = child(button, "buttonFrame");
                compare(button.selected, name === data.marked, name);
                if (name === data.marked) {
                    compare(frame.border.width, 2);
                    compare(String(frame.border.color), data.colour);
                }
            }
        }

        function test_televisionTexts() {
            const screen = makeScreen({ tvShell: true, selectedMovieFavorite: true, selectedMoviePlot: "  " });
            compare(child(screen, "movieTitle").text, "Il Grande Film");
            compare(child(screen, "metaLine").text, "Dramma · Azione · ★ 7.5 · MKV");
            compare(child(screen, "plotText").text, "Nessuna descrizione disponibile dal provider.");
            compare(child(screen, "favoriteButton").text, "Preferito");
            mouseClick(child(screen, "favoriteButton"));
            screen.shell.selectedMovieFavorite = false;
            compare(child(screen, "favoriteButton").text, "Preferiti");
            mouseClick(child(screen, "resumeButton"));
            compare(screen.shell.calls, ["favorite 7", "play 7 resume"]);
        }
    }
}
