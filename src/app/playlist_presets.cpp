/*
 * Collects login presets from JSON files and looks them up by a short code. loadFile passes each
 * entry to add, which checks it and stores it as a profile under its code. A later entry with the
 * same code replaces the earlier one, so the order in which files are loaded decides which wins.
 */
#include "app/playlist_presets.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace korvu {

void PlaylistPresets::add(
    const QString &code, const QString &serverUrl, const QString &username, const QString &password)
{
    // Exactly one digit may follow the letters: DEMO1 passes, DEMO12 and demo1 don't.
    static const QRegularExpression codePattern(QStringLiteral("^[A-Z]+[0-9]$"));
    if (!codePattern.match(code).hasMatch() || serverUrl.isEmpty() || username.isEmpty() || password.isEmpty())
        return;
    XtreamProfile profile;
    profile.title = code;
    profile.serverUrl = serverUrl;
    profile.username = username;
    profile.password = password;
    profile.liveContainer = QStringLiteral("m3u8");
    m_presets.insert(code, profile);
}

void PlaylistPresets::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Qt's JSON accessors return empty values for invalid text or a wrong type, so a malformed
    // file gives an empty array and the loop doesn't run.
    const QJsonArray entries
        = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("presets")).toArray();
    for (const auto &entry : entries) {
        const QJsonObject object = entry.toObject();
        add(object.value(QStringLiteral("code")).toString(), object.value(QStringLiteral("serverUrl")).toString(),
            object.value(QStringLiteral("username")).toString(), object.value(QStringLiteral("password")).toString());
    }
}

PlaylistPresets PlaylistPresets::loadDefault()
{
    PlaylistPresets presets;
    const QString fileName = QStringLiteral("/playlist_presets.json");
    // Beside the executable in the build tree; in its data folder once installed.
    presets.loadFile(QCoreApplication::applicationDirPath() + fileName);
    presets.loadFile(QCoreApplication::applicationDirPath() + QStringLiteral("/" KORVU_DATA_FROM_BIN) + fileName);
    // Read last, so that the user's entries override shipped ones.
    presets.loadFile(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + fileName);
    return presets;
}

std::optional<XtreamProfile> PlaylistPresets::forCode(const QString &text) const
{
    // Stored codes are upper case, so " demo1 " finds DEMO1.
    const auto it = m_presets.constFind(text.trimmed().toUpper());
    if (it == m_presets.cend())
        return std::nullopt;
    return *it;
}

} // namespace korvu
