#pragma once

#include "app/korvu_native_shell.h"
#include "support/test_support.h"

namespace korvu::test {

// Saves a profile for the demo panel's login at `server` through the settings
// form and loads its catalogue; true when live channels arrived.
inline bool loadDemoProfile(KorvuNativeShell &shell, const QString &server)
{
    shell.titleField()->setText(QStringLiteral("Demo"));
    shell.serverField()->setText(server);
    shell.userField()->setText(QStringLiteral("demo"));
    shell.passField()->setText(QStringLiteral("demo-pass"));
    await(shell.saveAndLoadProfileTask());
    return shell.liveCount() > 0;
}

// The demo panel's login at `server` as profile "p1" with the live container
// `liveContainer`, for saving straight into a shell's store.
inline XtreamProfile demoPanelProfile(const QString &server, const QString &liveContainer)
{
    XtreamProfile profile;
    profile.id = QStringLiteral("p1");
    profile.title = QStringLiteral("Demo");
    profile.serverUrl = server;
    profile.username = QStringLiteral("demo");
    profile.password = QStringLiteral("demo-pass");
    profile.liveContainer = liveContainer;
    return profile;
}

} // namespace korvu::test
