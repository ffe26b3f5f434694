/*
 * Converts keys between Qt key codes, the names a host sends and LogicalKey, and sorts logical
 * keys into roles. Keyboard codes and host names lead into LogicalKey through separate functions,
 * qtKeyOf leads back out to Qt codes, and the predicates and the label work on the result. The
 * functions keep no state, so they can be called in any order. The way out loses detail, so a key
 * that goes through Qt codes and back may return as a different value.
 */
#include "app/logical_key.h"

#include <Qt>

namespace korvu {

LogicalKey logicalKeyFromQt(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return LogicalKey::arrowUp;
    case Qt::Key_Down:
        return LogicalKey::arrowDown;
    case Qt::Key_Left:
        return LogicalKey::arrowLeft;
    case Qt::Key_Right:
        return LogicalKey::arrowRight;
    case Qt::Key_Select:
        return LogicalKey::select;
    case Qt::Key_Return:
        return LogicalKey::enter;
    // Qt names the keypad's Enter key Key_Enter.
    case Qt::Key_Enter:
        return LogicalKey::numpadEnter;
    case Qt::Key_Space:
        return LogicalKey::space;
    case Qt::Key_Escape:
        return LogicalKey::escape;
    case Qt::Key_Back:
        return LogicalKey::browserBack;
    // Remote controls and television keyboards send their Back key as Exit or
    // Cancel.
    case Qt::Key_Exit:
    case Qt::Key_Cancel:
        return LogicalKey::goBack;
    // A code without a case still gives a value, so callers need no failure path for keys they
    // don't know.
    default:
        return LogicalKey::other;
    }
}

std::optional<LogicalKey> logicalKeyFromRemoteName(const QString &name)
{
    // The comparison is exact and case-sensitive: "up" matches, while "Up" or " up" falls through
    // to the end.
    if (name == QLatin1String("up"))
        return LogicalKey::arrowUp;
    if (name == QLatin1String("down"))
        return LogicalKey::arrowDown;
    if (name == QLatin1String("left"))
        return LogicalKey::arrowLeft;
    if (name == QLatin1String("right"))
        return LogicalKey::arrowRight;
    if (name == QLatin1String("select"))
        return LogicalKey::select;
    // A host's "back" gives the same value as a remote control's Exit key, not browserBack.
    if (name == QLatin1String("back"))
        return LogicalKey::goBack;
    // An empty result, rather than `other`, lets the caller tell an unknown name from a key
    // without a role.
    return std::nullopt;
}

int qtKeyOf(LogicalKey key)
{
    switch (key) {
    case LogicalKey::arrowUp:
        return Qt::Key_Up;
    case LogicalKey::arrowDown:
        return Qt::Key_Down;
    case LogicalKey::arrowLeft:
        return Qt::Key_Left;
    case LogicalKey::arrowRight:
        return Qt::Key_Right;
    case LogicalKey::select:
        return Qt::Key_Select;
    case LogicalKey::enter:
        return Qt::Key_Return;
    case LogicalKey::numpadEnter:
        return Qt::Key_Enter;
    case LogicalKey::space:
        return Qt::Key_Space;
    case LogicalKey::escape:
        return Qt::Key_Escape;
    // Both back values share one code. goBack becomes Key_Back here, and logicalKeyFromQt turns
    // that into browserBack; isBackKey accepts either one, but a direct comparison with goBack
    // would fail.
    case LogicalKey::goBack:
    case LogicalKey::browserBack:
        return Qt::Key_Back;
    case LogicalKey::other:
        break;
    }
    return Qt::Key_unknown;
}

bool isBackKey(LogicalKey key)
{
    // Escape counts as Back, so it can't also serve as a separate key wherever this test comes
    // first.
    return key == LogicalKey::escape || key == LogicalKey::goBack || key == LogicalKey::browserBack;
}

bool isActivateKey(LogicalKey key)
{
    // The activate, back and arrow groups don't overlap, and `other` is in none of them, so
    // handlers may test the groups in any order.
    return key == LogicalKey::select || key == LogicalKey::enter || key == LogicalKey::numpadEnter
        || key == LogicalKey::space;
}

bool isArrowKey(LogicalKey key)
{
    return key == LogicalKey::arrowUp || key == LogicalKey::arrowDown || key == LogicalKey::arrowLeft
        || key == LogicalKey::arrowRight;
}

QString logicalKeyLabel(LogicalKey key)
{
    switch (key) {
    case LogicalKey::arrowUp:
        return QStringLiteral("Arrow Up");
    case LogicalKey::arrowDown:
        return QStringLiteral("Arrow Down");
    case LogicalKey::arrowLeft:
        return QStringLiteral("Arrow Left");
    case LogicalKey::arrowRight:
        return QStringLiteral("Arrow Right");
    case LogicalKey::select:
        return QStringLiteral("Select");
    case LogicalKey::enter:
        return QStringLiteral("Enter");
    case LogicalKey::numpadEnter:
        return QStringLiteral("Numpad Enter");
    case LogicalKey::space:
        return QStringLiteral("Space");
    case LogicalKey::escape:
        return QStringLiteral("Escape");
    case LogicalKey::goBack:
        return QStringLiteral("Go Back");
    case LogicalKey::browserBack:
        return QStringLiteral("Browser Back");
    case LogicalKey::other:
        break;
    }
    return QStringLiteral("Other");
}

} // namespace korvu
