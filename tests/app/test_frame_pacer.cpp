// The pacer knows when a frame of the window is being drawn and lets a
// waiting result through once it is done. The render thread's signals are
// emitted by the test itself, so no frame is ever drawn here.
#include "app/frame_pacer.h"
#include "support/test_support.h"

#include <QTest>

using namespace korvu;
using namespace std::chrono_literals;

namespace {

// Awaits the pacer and records when it let the caller through.
QCoro::Task<> passAndMark(FramePacer &pacer, bool &passed)
{
    co_await pacer.betweenFrames();
    passed = true;
}

} // namespace

class FramePacerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesAtOnceWithoutAFrameBeingDrawn()
    {
        FramePacer pacer;
        bool passed = false;
        passAndMark(pacer, passed);
        QVERIFY2(passed, "no window watched");

        QQuickWindow window;
        pacer.watch(&window);
        passed = false;
        passAndMark(pacer, passed);
        QVERIFY2(passed, "a watched window between frames");
    }

    // Each way a frame ends: shown, or ended without being shown.
    void waitsForTheFrameBeingDrawn_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("ended unshown") << false;
    }
    void waitsForTheFrameBeingDrawn()
    {
        QFETCH(bool, shown);
        FramePacer pacer;
        pacer.setLongestWait(10min);
        QQuickWindow window;
        pacer.watch(&window);
        Q_EMIT window.beforeRendering();
        bool passed = false;
        passAndMark(pacer, passed);
        QCoreApplication::processEvents();
        QVERIFY2(!passed, "held while the frame is drawn");
        if (shown)
            Q_EMIT window.frameSwapped();
        Q_EMIT window.afterFrameEnd();
        QTRY_VERIFY(passed);
        // The next result passes at once.
        bool next = false;
        passAndMark(pacer, next);
        QVERIFY(next);
    }

    void aFrameNeverEndedHoldsOnlyForTheLongestWait()
    {
        FramePacer pacer;
        pacer.setLongestWait(1ms);
        QQuickWindow window;
        pacer.watch(&window);
        Q_EMIT window.beforeRendering();
        bool passed = false;
        passAndMark(pacer, passed);
        QTRY_VERIFY(passed);
    }

    void watchingAnotherWindowForgetsTheFirst()
    {
        FramePacer pacer;
        pacer.setLongestWait(10min);
        QQuickWindow first;
        pacer.watch(&first);
        Q_EMIT first.beforeRendering();
        QQuickWindow second;
        pacer.watch(&second);
        bool passed = false;
        passAndMark(pacer, passed);
        QVERIFY2(passed, "the first window's frame is not the second's");
        Q_EMIT first.beforeRendering();
        passed = false;
        passAndMark(pacer, passed);
        QVERIFY2(passed, "the first window is no longer followed");
    }
};

QTEST_MAIN(FramePacerTest)
#include "test_frame_pacer.moc"
