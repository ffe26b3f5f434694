/*
 * Maps logical keys to menu actions on the shell, which holds the state involved: the highlighted
 * section and the two search flags. A key goes first to the search field if that is active, then
 * to the search button if that is highlighted, and otherwise to the top bar or the sidebar.
 * Stepping sets the menu section, while opening one goes through changeSectionTask. The returned
 * bool says whether the key was consumed.
 */
#include "app/remote_menu.h"

#include "app/korvu_native_shell.h"

#include <algorithm>

namespace korvu {

RemoteMenu::RemoteMenu(KorvuNativeShell &shell)
    : m_shell(shell)
{
}

const QList<AppSection> &RemoteMenu::sections() const
{
    return m_shell.tvShell() ? tvMenuSections() : allMenuSections();
}

// Both search handlers return true for every key, so while one of them is in charge no key reaches
// the entries behind it.
bool RemoteMenu::handleKey(LogicalKey key)
{
    if (m_shell.searchFieldActive())
        return handleSearchFieldKey(key);
    if (m_shell.searchButtonHighlighted())
        return handleSearchButtonKey(key);
    return m_shell.tvShell() ? handleTvEntryKey(key) : handleSidebarKey(key);
}

void RemoteMenu::showMenuStatus()
{
    m_shell.setStatusMessage(QStringLiteral("Menu: ") + sectionLabel(m_shell.menuSection()));
}

void RemoteMenu::goBackHome()
{
    if (m_shell.section() != AppSection::home)
        m_shell.changeSectionTask(AppSection::home);
}

bool RemoteMenu::handleSearchFieldKey(LogicalKey key)
{
    // Other keys are swallowed here, so they cannot move the menu while the field is active.
    if (key == LogicalKey::arrowDown || isBackKey(key)) {
        Q_EMIT m_shell.shellFocusRequested();
        m_shell.exitTvSearchEditing();
        m_shell.setSearchFieldActive(false);
        m_shell.setSearchButtonHighlighted(false);
        showMenuStatus();
    }
    return true;
}

bool RemoteMenu::handleSearchButtonKey(LogicalKey key)
{
    switch (key) {
    case LogicalKey::select:
    case LogicalKey::enter:
    case LogicalKey::numpadEnter:
        m_shell.enterTvSearchEditing();
        break;
    case LogicalKey::arrowRight:
        m_shell.changeSectionTask(AppSection::settings);
        m_shell.setSearchButtonHighlighted(false);
        m_shell.setStatusMessage(QStringLiteral("Impostazioni"));
        break;
    case LogicalKey::arrowLeft:
        m_shell.setSearchButtonHighlighted(false);
        // Mirrors the step in handleTvEntryKey that leads from the last entry to this button.
        m_shell.setMenuSection(sections().last());
        showMenuStatus();
        break;
    default:
        if (key == LogicalKey::arrowDown || isBackKey(key)) {
            m_shell.setSearchButtonHighlighted(false);
            showMenuStatus();
        }
        break;
    }
    return true;
}

bool RemoteMenu::handleTvEntryKey(LogicalKey key)
{
    if (isBackKey(key)) {
        goBackHome();
        return true;
    }
    if (isActivateKey(key)) {
        m_shell.changeSectionTask(m_shell.menuSection());
        return true;
    }
    switch (key) {
    case LogicalKey::arrowUp:
        // Only the first entry leads up to the field; from the others the key is consumed without
        // effect.
        if (m_shell.menuSection() == sections().first()) {
            m_shell.setSearchFieldActive(true);
            m_shell.setStatusMessage(QStringLiteral("Cerca selezionata: premi OK per digitare."));
        }
        return true;
    case LogicalKey::arrowDown:
        m_shell.changeSectionTask(m_shell.menuSection());
        return true;
    case LogicalKey::arrowLeft:
        moveSelection(-1);
        return true;
    case LogicalKey::arrowRight:
        // moveSelection stops at the last entry, so the step beyond it, onto the search button, is
        // made here.
        if (m_shell.menuSection() == sections().last()) {
            m_shell.setSearchButtonHighlighted(true);
            m_shell.setStatusMessage(QStringLiteral("Cerca — premi OK per digitare"));
        } else {
            moveSelection(1);
        }
        return true;
    default:
        return false;
    }
}

bool RemoteMenu::handleSidebarKey(LogicalKey key)
{
    if (isBackKey(key)) {
        goBackHome();
        return true;
    }
    // Right opens the section in the sidebar, where the top bar uses Down for that.
    if (isActivateKey(key) || key == LogicalKey::arrowRight) {
        m_shell.changeSectionTask(m_shell.menuSection());
        return true;
    }
    switch (key) {
    case LogicalKey::arrowUp:
    case LogicalKey::arrowLeft:
        moveSelection(-1);
        return true;
    case LogicalKey::arrowDown:
        moveSelection(1);
        return true;
    default:
        return false;
    }
}

void RemoteMenu::moveSelection(int delta)
{
    const QList<AppSection> &list = sections();
    const qsizetype position = list.indexOf(m_shell.menuSection());
    // The highlighted section may be absent from the current list, and then there is no place to
    // step from.
    if (position < 0)
        return;
    // The ends do not wrap: with five sections, position 4 and delta 1 give 5, clamped back to 4,
    // which equals the position and changes nothing.
    const qsizetype target = std::clamp<qsizetype>(position + delta, 0, list.size() - 1);
    if (target == position)
        return;
    m_shell.traceTv(QStringLiteral("move menu from=%1 to=%2 delta=%3")
                        .arg(sectionTraceName(m_shell.menuSection()), sectionTraceName(list.at(target)))
                        .arg(delta));
    m_shell.setSearchFieldActive(false);
    m_shell.setSearchButtonHighlighted(false);
    m_shell.setMenuSection(list.at(target));
}

} // namespace korvu
