#pragma once

#include "domain/xtream_profile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvu {

// The table of preset codes that fill the settings form. It is configuration,
// read from JSON files: the one shipped beside the application, then the
// user's own, whose entries add to (or replace) the shipped ones.
class PlaylistPresets
{
public:
    PlaylistPresets() = default;

    // File format: {"presets": [{"code": "DEMO1", "serverUrl": ..., "username": ..., "password": ...}]}
    // Entries whose code is not upper-case letters followed by a digit, or that
    // lack a server, user name or password, are skipped. A missing or unreadable
    // file adds nothing.
    void loadFile(const QString &path);
    void add(const QString &code, const QString &serverUrl, const QString &username, const QString &password);

    // The default locations: <application dir>/playlist_presets.json, then
    // <AppConfigLocation>/playlist_presets.json.
    static PlaylistPresets loadDefault();

    // Trimmed and upper-cased lookup; nothing when no entry matches.
    std::optional<XtreamProfile> forCode(const QString &text) const;
    int size() const { return static_cast<int>(m_presets.size()); }

private:
    QHash<QString, XtreamProfile> m_presets;
};

} // namespace korvu
