import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 200
    height: 200

    Component {
        id: spinnerComponent
        Spinner {
            x: 20
            y: 20
            width: 24
            height: 24
        }
    }

    TestCase {
        name: "Spinner"
        when: windowShown

        function dots(spinner) {
            const found = [];
            for (let i = 0; i < spinner.children.length; ++i) {
                if (spinner.children[i].radius !== undefined)
                    found.push(spinner.children[i]);
            }
            return found;
        }

        // It steps only while it runs and can be seen: a hidden one must not
        // keep asking the window for frames.
        function test_stepsOnlyWhenRunningAndShown() {
            const spinner = createTemporaryObject(spinnerComponent, root);
            verify(spinner.stepping);
            spinner.running = false;
            verify(!spinner.stepping);
            spinner.running = true;
            spinner.visible = false;
            verify(!spinner.stepping);
            spinner.visible = true;
            verify(spinner.stepping);
        }

        // The bright dot goes round and the dots behind it fade in order, so
        // each step reads as a turn; after the last dot it starts again.
        function test_brightDotGoesRound() {
            const spinner = createTemporaryObject(spinnerComponent, root, { running: false });
            const ring = dots(spinner);
            compare(ring.length, spinner.dotCount);
            for (let step = 0; step <= spinner.dotCount; ++step) {
                const lit = step % spinner.dotCount;
                compare(spinner.litDot, lit);
                const behind = (lit + spinner.dotCount - 1) % spinner.dotCount;
                const oldest = (lit + 1) % spinner.dotCount;
                compare(ring[lit].opacity, 1);
                verify(ring[behind].opacity < 1 && ring[behind].opacity > ring[oldest].opacity,
                       "fading behind dot " + lit);
                verify(ring[oldest].opacity > 0, "the oldest dot still shows");
                spinner.step();
            }
        }

        // The dots sit on a ring inside the spinner's box, whatever its size.
        function test_dotsInsideTheBox_data() {
            return [{ tag: "sidebar", size: 22 }, { tag: "player", size: 40 }];
        }
        function test_dotsInsideTheBox(data) {
            const spinner = createTemporaryObject(spinnerComponent, root, { width: data.size, height: data.size });
            for (const dot of dots(spinner)) {
                verify(dot.width >= 3);
                verify(dot.x >= 0 && dot.x + dot.width <= data.size + 0.01, "x of a dot");
                verify(dot.y >= 0 && dot.y + dot.height <= data.size + 0.01, "y of a dot");
            }
            const ring = dots(spinner);
            fuzzyCompare(ring[0].x + ring[0].width / 2, data.size / 2, 0.01);
            compare(ring[0].y, 0);
        }
    }
}
