/*
 * Saves and loads provider logins, keeping passwords apart from the rest of each profile. Loading
 * parses the stored list, gives each usable entry an id, then fetches its password by that id.
 * Saving goes the other way, secrets first and preferences after. The id joins the two stores, so
 * it has to be settled before either step.
 */
#include "app/profile_storage.h"

namespace korvu::profiles {

QString stableId(const XtreamProfile &profile)
{
    // The password isn't part of the source, so changing it keeps the id, while another server or
    // user name gives a new one.
    const QByteArray source = (profile.baseUrl() + QLatin1Char('|') + profile.username).toUtf8();
    return QString::fromLatin1(source.toBase64(QByteArray::Base64UrlEncoding));
}

XtreamProfile withStableId(const XtreamProfile &profile)
{
    // Trimming serves only the test; an id with surrounding spaces is returned as it is.
    if (!profile.id.trimmed().isEmpty())
        return profile;
    return profile.copyWith(stableId(profile));
}

QString storedJson(const XtreamProfile &profile)
{
    json::Object object = profile.toJson();
    object["password"] = "";
    return QString::fromStdString(json::serialize(object));
}

// The arguments are taken by value because the coroutine may outlive the caller's variables; the
// shared pointer keeps the store alive across the wait.
QCoro::Task<XtreamProfile> withSecretPassword(std::shared_ptr<SecretStore> secrets, XtreamProfile profile)
{
    if (profile.password.isEmpty() && !profile.id.isEmpty())
        profile.password = (co_await secrets->readPassword(profile.id)).value_or(QString());
    co_return profile;
}

QCoro::Task<QList<XtreamProfile>> readProfiles(
    std::shared_ptr<PreferencesStore> store, std::shared_ptr<SecretStore> secrets)
{
    QList<XtreamProfile> result;
    const QString text = store->string(profilesKey).value_or(QString());
    if (text.trimmed().isEmpty())
        co_return result;
    json::Value decoded;
    try {
        decoded = json::parse(text.toStdString());
    } catch (const std::exception &) {
        co_return result;
    }
    if (!decoded.is_array())
        co_return result;
    for (const auto &element : decoded.get_array()) {
        if (!element.is_object())
            continue;
        // The id must be set before the password lookup, which uses it as the key and skips
        // profiles without one.
        XtreamProfile profile = withStableId(XtreamProfile::fromJson(element.get_object()));
        if (profile.baseUrl().isEmpty() || profile.username.isEmpty())
            continue;
        // A profile whose password cannot be read stays in the list without
        // it: the user is asked for it, and the next write keeps the entry.
        try {
            profile = co_await withSecretPassword(secrets, profile);
        } catch (const SecretStoreError &) {
        }
        result.append(profile);
    }
    co_return result;
}

QCoro::Task<> persistProfiles(std::shared_ptr<PreferencesStore> store, std::shared_ptr<SecretStore> secrets,
    QList<XtreamProfile> list, QString activeId)
{
    for (const auto &profile : list) {
        // An empty password isn't written, so a profile loaded without its password doesn't
        // overwrite the stored secret.
        if (!profile.password.isEmpty())
            co_await secrets->writePassword(profile.id, profile.password);
    }
    boost::json::array array;
    for (const auto &profile : list) {
        json::Object object = profile.toJson();
        // The member stays but is blank, so the list text carries no password.
        object["password"] = "";
        array.emplace_back(std::move(object));
    }
    const QString listText = QString::fromStdString(json::serialize(array));
    co_await store->setString(profilesKey, listText);
    co_await store->setString(activeProfileIdKey, activeId);
}

} // namespace korvu::profiles
