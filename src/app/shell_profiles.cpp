// Profile operations of the shell: the settings form, presets, save, select
// and delete.
#include "app/korvu_native_shell.h"
#include "app/profile_storage.h"
#include "domain/panel_link.h"

namespace korvu {

// Builds a profile from the form without touching it. A title that matches a preset code takes
// server, user and password from the preset, whatever the other fields hold; otherwise the typed
// values are used. The result has no id yet, so the save passes it through withStableId.
XtreamProfile KorvuNativeShell::readProfileFromForm() const
{
    const auto preset = m_services.presets.forCode(m_titleController.text());
    XtreamProfile profile;
    profile.title = m_titleController.text().trimmed();
    profile.serverUrl = preset ? preset->serverUrl : m_serverController.text().trimmed();
    profile.username = preset ? preset->username : m_userController.text().trimmed();
    // Unlike the other fields the password is not trimmed, since leading or trailing spaces may
    // belong to it.
    profile.password = preset ? preset->password : m_passController.text();
    profile.liveContainer = QStringLiteral("m3u8");
    return profile;
}

// Copies a matching preset into the visible fields so the form shows what readProfileFromForm
// would use anyway. The title itself is left as typed; an unknown code changes nothing.
void KorvuNativeShell::applyPlaylistPresetFromTitle()
{
    const auto preset = m_services.presets.forCode(m_titleController.text());
    if (!preset)
        return;
    bool changed = false;
    // setText already ignores equal text; the comparison is here to record whether any field
    // really changed. Calling this again on a filled form therefore shows no second message.
    const auto fill = [&changed](TextFieldState &field, const QString &value) {
        if (field.text() != value) {
            field.setText(value);
            changed = true;
        }
    };
    fill(m_serverController, preset->serverUrl);
    fill(m_userController, preset->username);
    fill(m_passController, preset->password);
    if (changed)
        setStatusMessage(QStringLiteral("Lista ") + preset->title + QStringLiteral(" compilata automaticamente."));
}

void KorvuNativeShell::resetSettingsForm()
{
    m_titleController.clear();
    m_serverController.clear();
    m_userController.clear();
    m_passController.clear();
}

// Returns true when the server field held a panel link and the form was rewritten, which tells the
// save to stop so the user can check the fields. The next press goes on to save only if parse does
// not recognise the bare base written here.
bool KorvuNativeShell::applyPanelLinkToForm()
{
    // With a preset code the server field is not used for the profile, so a link in it is left
    // alone.
    if (m_services.presets.forCode(m_titleController.text()))
        return false;
    const std::optional<PanelLink> link = PanelLink::parse(m_serverController.text());
    if (!link)
        return false;
    m_serverController.setText(link->base);
    QStringList filled;
    // Typed values win over those in the link. With a user already typed and an empty password,
    // only the password is taken and the message lists just that one; with both empty it ends in
    // "(utente e password dal link)".
    if (m_userController.text().trimmed().isEmpty() && !link->username.isEmpty()) {
        m_userController.setText(link->username);
        filled.append(QStringLiteral("utente"));
    }
    if (m_passController.text().isEmpty() && !link->password.isEmpty()) {
        m_passController.setText(link->password);
        filled.append(QStringLiteral("password"));
    }
    QString note = QStringLiteral("Link del pannello riconosciuto: server ") + link->base;
    if (!filled.isEmpty())
        note += QStringLiteral(" (") + filled.join(QStringLiteral(" e ")) + QStringLiteral(" dal link)");
    setStatusMessage(note + QStringLiteral(". Controlla i dati e premi di nuovo Salva e carica."));
    return true;
}

// Sends the user to the settings section with everything but the password filled in. Callers must
// clear the form before this call, not after, or the prefilled fields are lost.
void KorvuNativeShell::askForPassword(const XtreamProfile &profile)
{
    m_titleController.setText(profile.title);
    m_serverController.setText(profile.serverUrl);
    m_userController.setText(profile.username);
    m_passController.clear();
    setSection(AppSection::settings);
    setMenuSection(AppSection::settings);
    setMenuMode(false);
    setSelectionIndex(0);
    setStatusMessage(QStringLiteral("Password non disponibile per ") + profile.displayName()
        + QStringLiteral(": inseriscila e salva."));
}

// The returned task is dropped on purpose: a QCoro task starts at once and goes on running without
// its handle.
void KorvuNativeShell::saveAndLoadProfile()
{
    saveAndLoadProfileTask();
}

// An id that is not in the list is ignored.
void KorvuNativeShell::selectProfile(const QString &profileId)
{
    for (const auto &profile : std::as_const(m_profiles)) {
        if (profile.id == profileId) {
            // The loop must end here. The task starts running inside this call and may replace
            // m_profiles before it returns; its by-value parameter keeps its own copy of the
            // profile.
            selectProfileTask(profile);
            return;
        }
    }
}

void KorvuNativeShell::deleteProfile(const QString &profileId)
{
    for (const auto &profile : std::as_const(m_profiles)) {
        if (profile.id == profileId) {
            deleteProfileTask(profile);
            return;
        }
    }
}

QCoro::Task<> KorvuNativeShell::saveAndLoadProfileTask()
{
    // The shell can be destroyed while the coroutine is suspended, so each wait below is followed
    // by a check of this pointer before members are used again.
    QPointer<KorvuNativeShell> alive(this);
    // A whole panel link is turned into its parts first, for the user to see.
    if (applyPanelLinkToForm())
        co_return;
    // The id is needed before the search below, which uses it to tell an update of a stored
    // profile from a new one.
    XtreamProfile profile = profiles::withStableId(readProfileFromForm());
    if (!profile.isComplete()) {
        setStatusMessage(QStringLiteral("Server, username e password sono obbligatori."));
        co_return;
    }
    // Changes go into a copy, so a failed write leaves the profiles in memory as they were.
    QList<XtreamProfile> updated = m_profiles;
    auto existing = std::find_if(
        updated.begin(), updated.end(), [&](const XtreamProfile &stored) { return stored.id == profile.id; });
    // The cached catalogue was loaded with the old password; the new one is
    // checked with the panel before the cache is trusted.
    const bool passwordChanged = existing != updated.end() && existing->password != profile.password;
    // A new id is appended; a known one is replaced in place and keeps its position. The password
    // comparison above has to come first, because the replacement overwrites the old password.
    if (existing == updated.end()) {
        updated.append(profile);
    } else {
        // Saving with an empty title keeps the stored one: a profile stored as "Casa" is still
        // "Casa" after only its password is retyped.
        if (profile.title.trimmed().isEmpty())
            profile.title = existing->title;
        *existing = profile;
    }
    try {
        auto store = m_services.store;
        // The list is written first, with this profile as the active one, and then the
        // single-profile entry. An exception from either write ends in the handler below, before
        // memory or form change.
        co_await profiles::persistProfiles(store, m_services.secrets, updated, profile.id);
        if (!alive)
            co_return;
        const QString storedProfile = profiles::storedJson(profile);
        co_await store->setString(profiles::singleProfileKey, storedProfile);
        if (!alive)
            co_return;
    } catch (const std::exception &error) {
        // The form keeps what was typed so the user can try again.
        if (alive)
            setStatusMessage(QString::fromStdString(error.what()));
        co_return;
    }
    // Reached only after both writes succeeded, so the form is cleared when its content is already
    // stored.
    setProfiles(updated, profile);
    resetSettingsForm();
    loadUserLists(profile);
    const std::optional<XtreamProfile> toLoad = profile;
    co_await loadCatalog(false, toLoad, passwordChanged);
}

// Takes the profile by value because the caller's reference points into m_profiles, which is
// replaced further down.
QCoro::Task<> KorvuNativeShell::selectProfileTask(XtreamProfile profile)
{
    QPointer<KorvuNativeShell> alive(this);
    // Kept in a local because the first write after a keyring failure is made without looking at
    // the shell again.
    auto store = m_services.store;
    // A keyring failure does not stop the selection: the profile goes on with the password it
    // already had, and an incomplete one ends in askForPassword.
    try {
        // A password the keyring could not give at start may be there now.
        profile = co_await profiles::withSecretPassword(m_services.secrets, profile);
        if (!alive)
            co_return;
    } catch (const SecretStoreError &) {
    }
    try {
        co_await store->setString(profiles::activeProfileIdKey, profile.id);
        if (!alive)
            co_return;
        const QString storedProfile = profiles::storedJson(profile);
        co_await store->setString(profiles::singleProfileKey, storedProfile);
        if (!alive)
            co_return;
    } catch (const std::exception &error) {
        if (alive)
            setStatusMessage(QString::fromStdString(error.what()));
        co_return;
    }
    // Puts the profile back into the list with the password just read, so later selections start
    // from it.
    QList<XtreamProfile> updated = m_profiles;
    for (XtreamProfile &stored : updated) {
        if (stored.id == profile.id)
            stored = profile;
    }
    // Has to come before askForPassword, which fills the same fields again.
    resetSettingsForm();
    setProfiles(updated, profile);
    resetProfileScopedState();
    setStatusMessage(QStringLiteral("Cambio lista: ") + profile.displayName());
    loadUserLists(profile);
    // The switch is already complete here; only the catalogue load is skipped until a password is
    // entered.
    if (!profile.isComplete()) {
        askForPassword(profile);
        co_return;
    }
    const std::optional<XtreamProfile> toLoad = profile;
    co_await loadCatalog(false, toLoad);
}

// Removes the secret, then the list entry, then moves to another profile. An exception from these
// steps reports "Profilo non eliminato" and leaves m_profiles unchanged.
QCoro::Task<> KorvuNativeShell::deleteProfileTask(XtreamProfile profile)
{
    QPointer<KorvuNativeShell> alive(this);
    auto store = m_services.store;
    auto secrets = m_services.secrets;
    QList<XtreamProfile> remaining;
    for (const auto &candidate : std::as_const(m_profiles)) {
        if (candidate.id != profile.id)
            remaining.append(candidate);
    }
    // The first remaining profile takes over: from A, B, C, deleting A leads to B and deleting C
    // leads to A.
    const std::optional<XtreamProfile> next
        = remaining.isEmpty() ? std::nullopt : std::optional<XtreamProfile>(remaining.first());
    try {
        // The secret goes first: when the keyring refuses, the profile stays
        // listed, on screen and in the store alike, and no password is left
        // behind without its profile.
        co_await secrets->deletePassword(profile.id);
        if (!alive)
            co_return;
        const QString nextId = next ? next->id : QString();
        co_await profiles::persistProfiles(store, secrets, remaining, nextId);
        if (!alive)
            co_return;
        // After the last profile is gone there is nothing to select, so the single-profile entry
        // is removed and the shell returns to its state without a profile.
        if (!next) {
            co_await store->remove(profiles::singleProfileKey);
            if (!alive)
                co_return;
            resetSettingsForm();
            setProfiles({}, std::nullopt);
            resetProfileScopedState();
            co_return;
        }
        const QString storedNext = profiles::storedJson(*next);
        co_await store->setString(profiles::singleProfileKey, storedNext);
        if (!alive)
            co_return;
    } catch (const std::exception &error) {
        if (alive)
            setStatusMessage(QStringLiteral("Profilo non eliminato: ") + QString::fromStdString(error.what()));
        co_return;
    }
    // Only the list changes here; selectProfileTask then makes the next profile active and loads
    // its data.
    setProfiles(remaining, m_activeProfile);
    co_await selectProfileTask(*next);
}

} // namespace korvu
