#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace korvu {

// Prints console lines without flooding the console: at most `budget`
// characters per `window`; lines beyond that wait in order for the next
// window. No line is ever dropped, and what is still queued is printed when
// the printer goes away.
class ThrottledPrinter : public QObject
{
public:
    using Sink = std::function<void(const QString &)>;

    explicit ThrottledPrinter(Sink sink, int budget = 12 * 1024,
        std::chrono::milliseconds window = std::chrono::seconds(1), QObject *parent = nullptr);
    ~ThrottledPrinter() override;

    void print(const QString &line);
    qsizetype pendingLines() const { return m_queue.size(); }

private:
    void drain();

    Sink m_sink;
    int m_budget;
    int m_usedInWindow = 0;
    QQueue<QString> m_queue;
    QTimer m_windowTimer;
};

// The sink of console lines: one line in the navigation logging category,
// stream passwords masked.
void printConsoleLine(const QString &line);

} // namespace korvu
