#pragma once

#include "domain/catalog_records.h"

#include <QList>
#include <QString>
#include <utility>

namespace korvu::catalog {

// Panels put the account's credentials into the URLs of their channel records
// (direct and catch-up sources). The catalogue cache lives in the preferences
// file, where no password may be kept in clear, so the cache keeps these URLs
// with a marker in place of the password, and the restore puts back the
// password of the profile, which lives in the keyring. The password is masked
// as it is and in the percent-encoded forms URLs carry it in.
class PasswordMask
{
public:
    explicit PasswordMask(const QString &password);

    // `text` with every form of the password replaced by its marker; `text`
    // itself (shared, not copied) when it holds none.
    QString masked(const QString &text) const;
    // The reverse of masked: markers back to the password forms they stand for.
    QString unmasked(const QString &text) const;

private:
    // (form of the password, its marker), the raw form first.
    QList<std::pair<QString, QString>> m_forms;
};

// The channel with `change` (masked or unmasked) applied to the two sources
// that carry credentials.
template<typename Change> LiveChannel withSources(LiveChannel channel, const Change &change)
{
    channel.directSource = change(channel.directSource);
    channel.catchupSource = change(channel.catchupSource);
    return channel;
}

} // namespace korvu::catalog
