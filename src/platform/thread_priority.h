#pragma once

namespace korvu {

// Lowers the calling thread below the user-interface thread, once per thread,
// for threads that do long work beside the window (the pool's, and the
// parsers' own): on a machine of two cores, two threads decoding a catalogue
// or a guide would otherwise take the cores from the thread that draws it.
void yieldToTheWindow();

} // namespace korvu
