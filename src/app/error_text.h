#pragma once

#include "domain/xtream_client.h"

#include <QString>
#include <exception>

namespace korvu {

// The text a status line shows for a failure: a provider error's own
// message, else the exception's description.
inline QString errorText(const std::exception &error)
{
    if (const auto *provider = dynamic_cast<const XtreamException *>(&error))
        return provider->message();
    return QString::fromUtf8(error.what());
}

} // namespace korvu
