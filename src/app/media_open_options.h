#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

namespace korvu {

// How the player session opens one URL.
struct MediaOpenOptions
{
    // Where playback starts; from the beginning when absent or below 1 ms.
    std::optional<qint64> startAtMs;
    // Whether the open only counts once a decoded picture is known, within
    // `validationTimeout` of quiet (each video change restarts the wait).
    bool validatePlayback = false;
    std::chrono::milliseconds validationTimeout = std::chrono::seconds(5);
};

} // namespace korvu
