/*
 * Converts a provider login to and from JSON and derives its server address and display name.
 * Reading tolerates gaps: a text field without a value becomes empty, so a loaded profile can
 * still fail isComplete. The checks and names work on baseUrl(), not on the raw serverUrl.
 */
#include "domain/xtream_profile.h"

namespace korvu {

XtreamProfile XtreamProfile::fromJson(const json::Object &object)
{
    XtreamProfile profile;
    profile.id = json::textOf(object, "id").value_or(QString());
    profile.title = json::textOf(object, "title").value_or(QString());
    profile.serverUrl = json::textOf(object, "serverUrl").value_or(QString());
    profile.username = json::textOf(object, "username").value_or(QString());
    profile.password = json::textOf(object, "password").value_or(QString());
    // Anything but exactly "ts", a missing field included, loads as "m3u8".
    profile.liveContainer
        = json::textOf(object, "liveContainer") == QStringLiteral("ts") ? QStringLiteral("ts") : QStringLiteral("m3u8");
    return profile;
}

json::Object XtreamProfile::toJson() const
{
    json::Object object;
    object["id"] = json::toJsonString(id);
    object["title"] = json::toJsonString(title);
    object["serverUrl"] = json::toJsonString(serverUrl);
    object["username"] = json::toJsonString(username);
    object["password"] = json::toJsonString(password);
    object["liveContainer"] = json::toJsonString(liveContainer);
    return object;
}

XtreamProfile XtreamProfile::copyWith(
    std::optional<QString> newId, std::optional<QString> newTitle, std::optional<QString> newLiveContainer) const
{
    // An empty string still replaces the field; only nullopt keeps the old value.
    XtreamProfile copy = *this;
    if (newId)
        copy.id = *newId;
    if (newTitle)
        copy.title = *newTitle;
    if (newLiveContainer)
        copy.liveContainer = *newLiveContainer;
    return copy;
}

QString XtreamProfile::normalizeBaseUrl(const QString &address)
{
    QString url = address.trimmed();
    // Without this early exit a blank address would come out as "http:".
    if (url.isEmpty())
        return {};
    if (!url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        && !url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        url.prepend(QStringLiteral("http://"));
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

bool XtreamProfile::isComplete() const
{
    return !baseUrl().isEmpty() && !username.isEmpty() && !password.isEmpty();
}

QString XtreamProfile::displayName() const
{
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty())
        return trimmedTitle;
    const QString host = baseUrlWithoutScheme();
    return host.isEmpty() ? QStringLiteral("Playlist Xtream") : host;
}

QString XtreamProfile::baseUrlWithoutScheme() const
{
    QString host = baseUrl();
    if (host.startsWith(QStringLiteral("http://")))
        host.remove(0, 7);
    else if (host.startsWith(QStringLiteral("https://")))
        host.remove(0, 8);
    return host;
}

} // namespace korvu
