// The console printer of trace lines: a burst beyond its budget waits for the
// next window, in order, and nothing is lost, not even at the end.
#include "app/throttled_printer.h"

#include <QTest>

using namespace korvu;

class ThrottledPrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstIsSpreadOverWindowsInOrder()
    {
        QStringList printed;
        // 10 characters of budget: two 4-character lines (with their line
        // ends) fill a window.
        ThrottledPrinter printer([&](const QString &line) { printed.append(line); }, 10, std::chrono::milliseconds(5));
        const QStringList lines { "aaaa", "bbbb", "cccc", "dddd", "eeee" };
        for (const QString &line : lines)
            printer.print(line);
        QCOMPARE(printed, QStringList({ "aaaa", "bbbb" }));
        QCOMPARE(printer.pendingLines(), 3);
        QTRY_COMPARE(printed, lines);
    }

    void queuedLinesArePrintedWhenThePrinterGoes()
    {
        QStringList printed;
        {
            ThrottledPrinter printer([&](const QString &line) { printed.append(line); }, 4, std::chrono::hours(1));
            printer.print(QStringLiteral("first"));
            printer.print(QStringLiteral("second"));
            QCOMPARE(printed, QStringList { QStringLiteral("first") });
        }
        QCOMPARE(printed, QStringList({ "first", "second" }));
    }

    void aQuietWindowPrintsAtOnce()
    {
        QStringList printed;
        ThrottledPrinter printer([&](const QString &line) { printed.append(line); }, 10, std::chrono::milliseconds(5));
        printer.print(QStringLiteral("0123456789"));
        printer.print(QStringLiteral("late"));
        QCOMPARE(printed.size(), 1);
        QTRY_COMPARE(printed.size(), 2);
        // The next window has budget again: a line goes out without waiting.
        QTest::qWait(20);
        printer.print(QStringLiteral("now"));
        QCOMPARE(printed.last(), QStringLiteral("now"));
    }
};

QTEST_GUILESS_MAIN(ThrottledPrinterTest)

#include "test_throttled_printer.moc"
