#pragma once

namespace korvu {

// Starts the application: UI binding, window system, media library, then the
// shell and its window. Returns the event loop's exit code.
int runApplication(int argc, char *argv[]);

} // namespace korvu
