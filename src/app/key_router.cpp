#include "app/key_router.h"

#include "app/korvu_native_shell.h"

namespace korvu {

KeyRouter::KeyRouter(KorvuNativeShell &shell)
    : m_shell(shell)
    , m_menu(shell)
    , m_content(shell)
{
}

bool KeyRouter::handleShellKey(int qtKey, bool autoRepeat)
{
    // A held key moves once: repeats are left to whoever else wants them.
    if (autoRepeat)
        return false;
    const LogicalKey key = logicalKeyFromQt(qtKey);
    if (!m_shell.isEditingText())
        return dispatch(key, qtKey);
    // While a text field is edited only a back key leaves it; every other key
    // stays with the field.
    if (!isBackKey(key))
        return false;
    Q_EMIT m_shell.shellFocusRequested();
    return true;
}

void KeyRouter::handleNativeRemoteKey(const QString &name)
{
    if (m_shell.remotePassthrough() || m_shell.searchEditing() || m_shell.isEditingText())
        return;
    const std::optional<LogicalKey> key = logicalKeyFromRemoteName(name);
    if (!key)
        return;
    m_shell.traceTv(QStringLiteral("native remote key=%1 section=%2 index=%3 menuMode=%4 count=%5")
                        .arg(name, sectionTraceName(m_shell.section()))
                        .arg(m_shell.selectionIndex())
                        .arg(m_shell.menuMode() ? QStringLiteral("true") : QStringLiteral("false"))
                        .arg(m_content.itemCount()));
    dispatch(*key, qtKeyOf(*key));
}

bool KeyRouter::dispatch(LogicalKey key, int qtKey)
{
    if (m_shell.playerFocusMode())
        return m_shell.handleFullscreenPlayerKey(qtKey);
    if (m_shell.menuMode())
        return m_menu.handleKey(key);
    return m_content.handleContentKey(key);
}

} // namespace korvu
