#pragma once

#include "support/demo_panel_process.h"

namespace korvu::bench {

// The panel builds its big list replies on a thread of its own after it
// starts, and writes the day's guide document at its first request: seconds
// of Python on one of the machine's cores. A provider runs on another
// machine, so nothing may be measured while a server on this one competes
// for the cores (on two cores it stalls the window by itself, and its busy
// interpreter slows the guide download it serves meanwhile tenfold). Each big
// reply is asked for once beforehand, which waits until it is built (the
// guide of over 500 MB takes the panel about half a minute).
inline const QString demoLogin = QStringLiteral("username=demo&password=demo-pass");
// The panel's XMLTV guide for the demo login.
inline const QString guidePath = QStringLiteral("/xmltv.php?") + demoLogin;
// The longest a big reply may take (the guide of over 500 MB).
inline constexpr int downloadTimeoutMs = 600000;

inline void waitForPanelReplies(test::DemoPanelProcess &panel)
{
    for (const char *action : { "get_live_streams", "get_vod_streams", "get_series" })
        panel.get(QStringLiteral("/player_api.php?%1&action=%2").arg(demoLogin, QLatin1String(action)));
    panel.get(guidePath, downloadTimeoutMs);
}

} // namespace korvu::bench
