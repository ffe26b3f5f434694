/*
 * Passes queued lines to a sink until a character budget is spent, then waits for a timer that
 * renews the budget and continues.
 */
#include "app/throttled_printer.h"

#include "platform/console_log.h"
#include "platform/stream_url_mask.h"

namespace korvu {

ThrottledPrinter::ThrottledPrinter(Sink sink, int budget, std::chrono::milliseconds window, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_budget(budget)
{
    m_windowTimer.setSingleShot(true);
    m_windowTimer.setInterval(window);
    connect(&m_windowTimer, &QTimer::timeout, this, [this] {
        m_usedInWindow = 0;
        drain();
    });
}

ThrottledPrinter::~ThrottledPrinter()
{
    while (!m_queue.isEmpty())
        m_sink(m_queue.dequeue());
}

void ThrottledPrinter::print(const QString &line)
{
    m_queue.enqueue(line);
    drain();
}

void ThrottledPrinter::drain()
{
    // The budget is tested before a line, not against its length: with 10 characters left, a line
    // of 500 still goes out whole, so a long line cannot block the queue.
    while (!m_queue.isEmpty() && m_usedInWindow < m_budget) {
        const QString line = m_queue.dequeue();
        m_usedInWindow += static_cast<int>(line.size()) + 1;
        m_sink(line);
    }
    if (m_usedInWindow > 0 && !m_windowTimer.isActive())
        m_windowTimer.start();
}

void printConsoleLine(const QString &line)
{
    qCInfo(logTv).noquote() << maskStreamCredentials(line);
}

} // namespace korvu
