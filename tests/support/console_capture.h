#pragma once

#include <QStringList>
#include <QtGlobal>

namespace korvu::test {

// Collects every message the program logs while it lives, in place of the
// usual output. Threads other than the test's log too (the pool, the
// network thread, the player), so the lines are kept under a lock: an
// unguarded list corrupted the heap when two of them wrote at once. One
// capture at a time.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    QStringList lines() const;
    void clear();

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace korvu::test
