#pragma once

#include <QString>

#include <optional>

namespace korvu {

// A key as the shell's handlers see it, whether it came from the keyboard, a
// remote control delivered as ordinary keys, or a key name sent by a host.
enum class LogicalKey {
    arrowUp,
    arrowDown,
    arrowLeft,
    arrowRight,
    select,
    enter,
    numpadEnter,
    space,
    escape,
    goBack,
    browserBack,
    other,
};

// The logical key of a Qt key code (Qt::Key); keys without a role of their
// own are `other`.
LogicalKey logicalKeyFromQt(int qtKey);
// The six names a host may send ("up", "down", "left", "right", "select",
// "back"); none for every other name.
std::optional<LogicalKey> logicalKeyFromRemoteName(const QString &name);

// The Qt key code of a logical key sent by a host, for handlers that compare
// Qt codes.
int qtKeyOf(LogicalKey key);

bool isBackKey(LogicalKey key);
bool isActivateKey(LogicalKey key);
bool isArrowKey(LogicalKey key);
// The key's name in trace lines.
QString logicalKeyLabel(LogicalKey key);

} // namespace korvu
