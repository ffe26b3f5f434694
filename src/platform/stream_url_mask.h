#pragma once

#include <QString>
#include <QStringList>

namespace korvu {

// `text` with the credentials of every stream URL in it hidden: the password
// path segment of /live/, /movie/, /series/ and /timeshift/ addresses (user
// and password follow the kind), of the short host/user/password/id live
// form, of Flussonic archive paths (the segment before the stream of an
// archive-, index-, timeshift_abs- ... file), the value of every password=
// query member, every path segment or query value that is one of the secrets
// added below, and every form of those secrets (passwordForms) that stands
// apart from the letters and digits around it, wherever it appears. For
// console lines, traces and messages that may quote a URL.
QString maskStreamCredentials(const QString &text);

// Makes `secret` (a profile's password) hidden wherever a URL in a masked
// text carries it as a whole path segment or query value, plain or
// percent-encoded: catch-up templates and direct sources come from the
// provider and may place it anywhere. Safe from any thread; kept for the
// life of the process.
void addMaskedSecret(const QString &secret);

// The forms a password takes in texts: raw, as a URL path segment, as a
// form-encoded query value and fully percent-encoded, without repeats, the
// raw form first. Empty for an empty password.
QStringList passwordForms(const QString &password);

} // namespace korvu
