#include "app/tv_trace.h"

#include "platform/stream_url_mask.h"

#include <QtDebug>

namespace korvu {

void traceTv(const QString &line)
{
    qInfo().noquote() << QStringLiteral("[korvu-tv] ") + maskStreamCredentials(line);
}

} // namespace korvu
