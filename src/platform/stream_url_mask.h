#pragma once

#include <QString>

namespace korvu {

// `text` with the credentials of every stream URL in it hidden: the password
// path segment of /live/, /movie/, /series/ and /timeshift/ addresses (user
// and password follow the kind) and the value of every password= query
// member. For console lines, traces and messages that may quote a URL.
QString maskStreamCredentials(const QString &text);

} // namespace korvu
