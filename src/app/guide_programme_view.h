#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"

#include <QDateTime>
#include <QVariantList>

namespace korvu::guide {

// "HH:mm - HH:mm" of a programme, "--:--" for a missing time.
QString timeRange(const EpgProgramme &programme);

// The programmes as the screens read them, one map each: title, description,
// timeRange, onAir, ended (its end is not after now), replayable (on this
// channel's archive), fraction (elapsed part while on air, else 0), startMs and
// endMs (0 when absent).
QVariantList programmeMaps(const LiveChannel &channel, const QList<EpgProgramme> &programmes, const QDateTime &now);

} // namespace korvu::guide
