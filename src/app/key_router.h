#pragma once

#include "app/content_selection.h"
#include "app/logical_key.h"
#include "app/remote_menu.h"

#include <QString>

namespace korvu {

class KorvuNativeShell;

// The entry of every key into the shell: keys from the window's focus target
// and key names sent by a host both become logical keys and go to the
// fullscreen player keys, the navigation menu or the content selection,
// according to the shell's mode.
class KeyRouter
{
public:
    explicit KeyRouter(KorvuNativeShell &shell);

    // A key-down event that no focused control took; true when it was used.
    bool handleShellKey(int qtKey, bool autoRepeat);
    void handleNativeRemoteKey(const QString &name);

    RemoteMenu &menu() { return m_menu; }
    ContentSelection &content() { return m_content; }

private:
    // `qtKey` is the key's Qt code, which the fullscreen keys compare.
    bool dispatch(LogicalKey key, int qtKey);

    KorvuNativeShell &m_shell;
    RemoteMenu m_menu;
    ContentSelection m_content;
};

} // namespace korvu
