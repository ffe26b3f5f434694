#pragma once

#include <QList>
#include <QString>

namespace korvu {

// The shell's sections in declaration order; the order is also the index used
// wherever sections are compared or listed (views receive it as an int).
enum class AppSection {
    home,
    live,
    movies,
    series,
    favorites,
    watchLater,
    recentlyAdded,
    epg,
    downloads,
    settings,
};

QString sectionLabel(AppSection section);
// "AppSection." followed by the value's name, as used in trace lines.
QString sectionTraceName(AppSection section);

// The menu lists of the television and of the desktop presentation.
const QList<AppSection> &tvMenuSections();
const QList<AppSection> &allMenuSections();

} // namespace korvu
