#pragma once

#include <QString>

namespace korvu {

// Prints one "[korvu-tv] " console line (navigation, playback, downloads);
// stream passwords in it are masked.
void traceTv(const QString &line);

} // namespace korvu
