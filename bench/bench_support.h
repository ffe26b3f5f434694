#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What every benchmark prints and how it times its work.
namespace korvu::bench {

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
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One "figure <name> <value>" line.
inline void figure(const std::string &name, double value)
{
    std::printf("figure %s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

} // namespace korvu::bench
