#pragma once

#include <QLoggingCategory>

namespace korvu {

// The groups of the application's console lines, so that QT_LOGGING_RULES
// can switch each on or off ("korvu.catchup.info=false"). Each line still
// starts with its own prefix ("[korvu-tv] ", "[korvu:catchup] " ...).
// Navigation, playback and the rest of the shell's trace lines.
Q_DECLARE_LOGGING_CATEGORY(logTv)
// Replays of past programmes.
Q_DECLARE_LOGGING_CATEGORY(logCatchup)
// Movie downloads.
Q_DECLARE_LOGGING_CATEGORY(logDownload)
// The media engine's own lines and the video output.
Q_DECLARE_LOGGING_CATEGORY(logPlayer)
// The XMLTV guide.
Q_DECLARE_LOGGING_CATEGORY(logEpg)

// Prints the lines of the groups above as they read without groups (Qt's
// default format would put "korvu.tv: " before each); lines of other
// categories go on to the handler installed before, unchanged.
void installPlainConsoleLines();

} // namespace korvu
