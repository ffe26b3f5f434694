#include "platform/memory_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdint>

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

void preferHugePages(void *data, std::size_t bytes)
{
#if defined(__linux__)
    constexpr std::uintptr_t hugePage = hugePageBytes;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace korvu
