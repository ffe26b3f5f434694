#pragma once

#include "domain/json_text.h"

#include <QString>
#include <optional>

namespace korvu {

// One saved provider login. Immutable; copyWith makes changed copies.
struct XtreamProfile
{
    QString id;
    QString title;
    QString serverUrl;
    QString username;
    QString password;
    QString liveContainer = QStringLiteral("m3u8");

    static XtreamProfile fromJson(const json::Object &object);
    json::Object toJson() const;

    XtreamProfile copyWith(std::optional<QString> newId, std::optional<QString> newTitle = std::nullopt,
        std::optional<QString> newLiveContainer = std::nullopt) const;

    // The one rule that turns a typed server address into the base of every request.
    static QString normalizeBaseUrl(const QString &address);

    QString baseUrl() const { return normalizeBaseUrl(serverUrl); }
    // baseUrl without a leading lower-case "http://" or "https://".
    QString baseUrlWithoutScheme() const;
    bool isComplete() const;
    QString displayName() const;

    bool operator==(const XtreamProfile &) const = default;
};

} // namespace korvu
