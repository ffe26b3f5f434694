#pragma once

#include <QtGlobal>

namespace korvu {

// Where progress tracking reads how far playback has got; the player
// implements it, tests hand in a stand-in they move by hand.
class PlaybackPositionSource
{
public:
    virtual ~PlaybackPositionSource() = default;
    // Milliseconds; 0 when nothing is loaded or the value is unknown.
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;
};

} // namespace korvu
