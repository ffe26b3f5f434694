#pragma once

// What every fuzz target shares: the input as Qt bytes, a check that stops
// the run with a message (libFuzzer then keeps the input as a crash), and a
// quiet, fixed setting (Europe/Rome local time, no trace output).

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace korvu::fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Stops the run when a property that must hold does not.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

inline void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

inline void setUp()
{
    qputenv("TZ", "Europe/Rome");
    qInstallMessageHandler(quietMessages);
}

} // namespace korvu::fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    korvu::fuzz::setUp();
    return 0;
}
