/*
 * Recognises a pasted panel link by the last segment of its path and splits it into server base
 * and credentials. Parsing gives nothing for blank text, an invalid address, a missing host or an
 * unlisted endpoint; a link without credentials still gives its base.
 */
#include "domain/panel_link.h"

#include "domain/xtream_profile.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>

namespace korvu {

namespace {
constexpr std::array<QLatin1StringView, 4> endpoints { QLatin1StringView("player_api.php"),
    QLatin1StringView("get.php"), QLatin1StringView("xmltv.php"), QLatin1StringView("panel_api.php") };
} // namespace

std::optional<PanelLink> PanelLink::parse(const QString &address)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Without a scheme QUrl would not read the leading "host" as a host, and the check below would
    // turn the link away.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    QString path = url.path();
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString last = path.mid(slash + 1);
    const bool endpoint = std::any_of(endpoints.cbegin(), endpoints.cend(),
        [&last](QLatin1StringView name) { return last.compare(name, Qt::CaseInsensitive) == 0; });
    if (slash < 0 || !endpoint)
        return std::nullopt;
    // Only the endpoint is cut, so a panel in a subfolder keeps it: "/panel/get.php" leaves
    // "/panel", and "/get.php" leaves an empty path.
    path.truncate(slash);
    QUrl base = url;
    base.setPath(path);
    base.setQuery(QString());
    base.setFragment(QString());
    const QUrlQuery query(url);
    return PanelLink { XtreamProfile::normalizeBaseUrl(base.toString()),
        query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
        query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded) };
}

} // namespace korvu
