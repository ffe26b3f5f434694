#pragma once

#include "app/app_section.h"
#include "app/logical_key.h"

#include <QList>

namespace korvu {

class KorvuNativeShell;

// The navigation menu in menu mode: the sidebar entries on the desktop, the
// top bar of the television presentation with its search button and search
// field. Keys move the highlighted section (`menuSection`); entering a
// section leaves menu mode.
class RemoteMenu
{
public:
    explicit RemoteMenu(KorvuNativeShell &shell);

    bool handleKey(LogicalKey key);
    void moveSelection(int delta);
    const QList<AppSection> &sections() const;

private:
    bool handleSearchFieldKey(LogicalKey key);
    bool handleSearchButtonKey(LogicalKey key);
    bool handleTvEntryKey(LogicalKey key);
    bool handleSidebarKey(LogicalKey key);
    // Back leaves any other section for home; at home it does nothing.
    void goBackHome();
    void showMenuStatus();

    KorvuNativeShell &m_shell;
};

} // namespace korvu
