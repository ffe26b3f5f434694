/*
 * Lends the catch-up builder liveUrl as a callback, so live addresses keep following the profile's
 * container choice.
 */
#include "domain/catchup.h"
#include "domain/xtream_client.h"

namespace korvu {

QStringList XtreamClient::catchupUrls(const LiveChannel &channel, const EpgProgramme &programme) const
{
    return Catchup::buildStreamUrls(
        m_profile, channel, programme, [this](const LiveChannel &live) { return liveUrl(live); }, m_clock->now());
}

} // namespace korvu
