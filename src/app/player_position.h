#pragma once

#include "app/playback_position_source.h"
#include "platform/mpv_player.h"

namespace korvu {

// Progress tracking reads the one player through this.
class PlayerPosition : public PlaybackPositionSource
{
public:
    explicit PlayerPosition(const MpvPlayer &player)
        : m_player(player)
    {
    }
    qint64 positionMs() const override { return m_player.positionMs(); }
    qint64 durationMs() const override { return m_player.durationMs(); }

private:
    const MpvPlayer &m_player;
};

} // namespace korvu
