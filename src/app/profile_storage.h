#pragma once

#include "domain/xtream_profile.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"

#include <QList>
#include <memory>

// How saved provider logins are kept: the list and the active id in the
// preferences store, every password in the secret store under the profile id.
namespace korvu::profiles {

inline const QString profilesKey = QStringLiteral("korvu.native.profiles");
inline const QString activeProfileIdKey = QStringLiteral("korvu.native.active_profile_id");
inline const QString singleProfileKey = QStringLiteral("korvu.native.profile");

// URL-safe Base64 (with padding) of baseUrl + "|" + username.
QString stableId(const XtreamProfile &profile);
// The profile unchanged when its trimmed id is non-empty, else a copy with its stable id.
XtreamProfile withStableId(const XtreamProfile &profile);

// The stored JSON text of a profile, never with its password.
QString storedJson(const XtreamProfile &profile);

// Fills an empty password from the secret store. A password stored in the
// clear by an earlier version is kept as it is and moved on the next persist.
// Throws SecretStoreError when the secret store cannot be asked.
QCoro::Task<XtreamProfile> withSecretPassword(std::shared_ptr<SecretStore> secrets, XtreamProfile profile);

// The stored profiles that name a server and a user, with stable ids, in
// stored order; a password the secret store cannot give is left empty. An
// unreadable list reads as empty.
QCoro::Task<QList<XtreamProfile>> readProfiles(
    std::shared_ptr<PreferencesStore> store, std::shared_ptr<SecretStore> secrets);

// Files every password in the secret store first, so that a keyring failure
// leaves the stored list untouched; then writes the list and the active id.
QCoro::Task<> persistProfiles(std::shared_ptr<PreferencesStore> store, std::shared_ptr<SecretStore> secrets,
    QList<XtreamProfile> list, QString activeId);

} // namespace korvu::profiles
