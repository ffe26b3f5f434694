// The pacer knows when a frame of the window is being drawn and lets a
// waiting result, or the window's own request for a frame, through once it
// is done. The render thread's signals are emitted by the test itself, so no
// frame is ever drawn here.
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

bool passesAtOnce(FramePacer &pacer)
{
    bool passed = false;
    passAndMark(pacer, passed);
    return passed;
}

// A pacer that follows a window, with a frame being drawn.
struct FrameInFlight
{
    explicit FrameInFlight(std::chrono::milliseconds longestWait)
    {
        pacer.setLongestWait(longestWait);
        pacer.watch(&window);
        Q_EMIT window.beforeRendering();
    }
    FramePacer pacer;
    QQuickWindow window;
};

// Counts the requests for a frame that reach the window. Installed before
// the pacer's own filter, it sees only what the pacer lets through.
class FrameRequests : public QObject
{
public:
    explicit FrameRequests(QQuickWindow &window) { window.installEventFilter(this); }
    int reached = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        reached += event->type() == QEvent::UpdateRequest ? 1 : 0;
        return false;
    }
};

// A created window whose frame requests are counted, followed by a pacer.
struct PacedWindow
{
    explicit PacedWindow(std::chrono::milliseconds longestWait)
    {
        window.create();
        pacer.setLongestWait(longestWait);
        pacer.watch(&window);
    }
    void request()
    {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
    }
    QQuickWindow window;
    FrameRequests requests { window };
    FramePacer pacer;
};

} // namespace

class FramePacerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesAtOnceWithoutAFrameBeingDrawn()
    {
        FramePacer pacer;
        QVERIFY2(passesAtOnce(pacer), "no window watched");
        QQuickWindow window;
        pacer.watch(&window);
        QVERIFY2(passesAtOnce(pacer), "a watched window between frames");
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
        FrameInFlight frame(10min);
        bool passed = false;
        passAndMark(frame.pacer, passed);
        QCoreApplication::processEvents();
        QVERIFY2(!passed, "held while the frame is drawn");
        if (shown)
            Q_EMIT frame.window.frameSwapped();
        Q_EMIT frame.window.afterFrameEnd();
        QTRY_VERIFY(passed);
        QVERIFY2(passesAtOnce(frame.pacer), "the next result");
    }

    void aFrameNeverEndedHoldsOnlyForTheLongestWait()
    {
        FrameInFlight frame(1ms);
        bool passed = false;
        passAndMark(frame.pacer, passed);
        QTRY_VERIFY(passed);
        QVERIFY2(passesAtOnce(frame.pacer), "the frame counts as done from then on");
    }

    // The window's requests for a frame made while one is drawn wait for it
    // to end, and are then made again as one.
    void holdsTheWindowsFrameRequestsWhileAFrameIsDrawn()
    {
        PacedWindow paced(10min);
        paced.request();
        QCOMPARE(paced.requests.reached, 1);
        Q_EMIT paced.window.beforeRendering();
        paced.request();
        paced.request();
        QCoreApplication::processEvents();
        QCOMPARE(paced.requests.reached, 1);
        Q_EMIT paced.window.frameSwapped();
        QTRY_COMPARE(paced.requests.reached, 2);
        paced.request();
        QCOMPARE(paced.requests.reached, 3);
    }

    void aFrameNeverEndedHoldsRequestsOnlyForTheLongestWait()
    {
        PacedWindow paced(1ms);
        Q_EMIT paced.window.beforeRendering();
        paced.request();
        QCOMPARE(paced.requests.reached, 0);
        QTRY_COMPARE(paced.requests.reached, 1);
        paced.request();
        QCOMPARE(paced.requests.reached, 2);
    }

    void watchingAnotherWindowForgetsTheFirst()
    {
        FrameInFlight frame(10min);
        QQuickWindow second;
        frame.pacer.watch(&second);
        QVERIFY2(passesAtOnce(frame.pacer), "the first window's frame is not the second's");
        Q_EMIT frame.window.beforeRendering();
        QVERIFY2(passesAtOnce(frame.pacer), "the first window is no longer followed");
        FrameRequests requests(frame.window);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&frame.window, &request);
        QCOMPARE(requests.reached, 1);
    }
};

QTEST_MAIN(FramePacerTest)
#include "test_frame_pacer.moc"
