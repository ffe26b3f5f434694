#pragma once

namespace korvu {

// Makes freeing a large catalogue cost its time where it is freed, not at a
// later allocation on the UI thread; call once, first thing in the process.
void spreadOutFreeingCosts();

} // namespace korvu
