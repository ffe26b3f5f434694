/*
 * Joins three build-time macros into one line, cutting the build id to ten characters.
 */
#include "app/app_version.h"

#include "korvu_build_id.h"

namespace korvu {

QString appVersionText()
{
    return QStringLiteral("%1 (%2) · build %3")
        .arg(
            QStringLiteral(KORVU_VERSION), QStringLiteral(KORVU_BUILD_NUMBER), QStringLiteral(KORVU_BUILD_ID).left(10));
}

} // namespace korvu
