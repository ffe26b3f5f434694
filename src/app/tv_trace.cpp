/*
 * Masks stream credentials in a line before logging it under a prefix.
 */
#include "app/tv_trace.h"

#include "platform/console_log.h"
#include "platform/stream_url_mask.h"

namespace korvu {

void traceTv(const QString &line)
{
    qCInfo(logTv).noquote() << QStringLiteral("[korvu-tv] ") + maskStreamCredentials(line);
}

} // namespace korvu
