#pragma once

#include <QString>

namespace korvu {

// The application's version, build number and the start of the revision it
// was built from: "0.1.0 (123) · build 0123456789".
QString appVersionText();

} // namespace korvu
