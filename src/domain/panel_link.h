#pragma once

#include <QString>
#include <optional>

namespace korvu {

// What a full panel link pasted as a server address holds: the base every
// request is built on, and the credentials of its query, if any. Panels hand
// out links to their API ("/player_api.php"), their M3U list ("/get.php?
// username=..&password=..&type=m3u") and their guide ("/xmltv.php").
struct PanelLink
{
    QString base;
    QString username;
    QString password;

    // The link in `address`, or nothing when it names none of those endpoints.
    static std::optional<PanelLink> parse(const QString &address);
};

} // namespace korvu
