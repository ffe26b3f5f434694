#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

// What every benchmark prints and how it times its work.
namespace korvu::bench {

// The median of a non-empty set of values.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median wall time of `runs` runs of `work`, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(std::move(times));
}

// The median time of a bare Boost.JSON parse of `bytes` (the yardstick of
// every decode ratio), in milliseconds.
inline double bareJsonParseMs(const QByteArray &bytes, int runs = 3)
{
    return medianMs(runs, [&] {
        boost::json::monotonic_resource resource;
        boost::json::parse(boost::json::string_view(bytes.constData(), std::size_t(bytes.size())), &resource);
    });
}

// Resident memory after handing freed heap back to the system, so that what
// was allocated and released before does not count.
inline qint64 residentBytes()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// One "figure <name> <value>" line.
inline void figure(const std::string &name, double value)
{
    std::printf("figure %s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

} // namespace korvu::bench
