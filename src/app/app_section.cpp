/*
 * Maps each shell section to its Italian label and trace name, and holds the two menu lists.
 * Everything here is fixed data; the enum's declaration order matters to the trace names.
 */
#include "app/app_section.h"

namespace korvu {

QString sectionLabel(AppSection section)
{
    switch (section) {
    case AppSection::home:
        return QStringLiteral("Home");
    case AppSection::live:
        return QStringLiteral("Live TV");
    case AppSection::movies:
        return QStringLiteral("Film");
    case AppSection::series:
        return QStringLiteral("Serie");
    case AppSection::favorites:
        return QStringLiteral("Preferiti");
    case AppSection::watchLater:
        return QStringLiteral("Da vedere");
    case AppSection::recentlyAdded:
        return QStringLiteral("Aggiunti di recente");
    case AppSection::epg:
        return QStringLiteral("Guida TV");
    case AppSection::downloads:
        return QStringLiteral("Download");
    case AppSection::settings:
        return QStringLiteral("Impostazioni");
    }
    // Reached just for a value outside the enumerators, which gives an empty label.
    return {};
}

QString sectionTraceName(AppSection section)
{
    // Indexed by the section's number, so the names must stay in the enum's order: epg is 7 and
    // reads names[7], "epg".
    static const char *const names[] = { "home", "live", "movies", "series", "favorites", "watchLater", "recentlyAdded",
        "epg", "downloads", "settings" };
    return QStringLiteral("AppSection.") + QLatin1String(names[static_cast<int>(section)]);
}

const QList<AppSection> &tvMenuSections()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<AppSection> sections { AppSection::home, AppSection::live, AppSection::movies,
        AppSection::series, AppSection::favorites };
    return sections;
}

const QList<AppSection> &allMenuSections()
{
    static const QList<AppSection> sections { AppSection::home, AppSection::live, AppSection::movies,
        AppSection::series, AppSection::favorites, AppSection::watchLater, AppSection::recentlyAdded, AppSection::epg,
        AppSection::downloads, AppSection::settings };
    return sections;
}

} // namespace korvu
