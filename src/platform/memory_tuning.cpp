#include "platform/memory_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvu {

void spreadOutFreeingCosts()
{
#if defined(__GLIBC__)
    // glibc keeps small freed blocks in "fast bins" and merges all of them
    // at the next large allocation. After a catalogue of a few hundred
    // thousand records is freed, that merge stopped the window for 50 ms and
    // more inside an unrelated allocation of the QML engine. Without fast
    // bins each block is merged as it is freed, on the thread that frees it.
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace korvu
