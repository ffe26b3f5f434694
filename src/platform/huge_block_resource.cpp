/*
 * A Boost.JSON memory resource that splits requests by size and alignment between aligned
 * huge-page blocks and operator new. Nothing is recorded per block, so freeing repeats the same
 * test on the same arguments.
 */
#include "platform/huge_block_resource.h"

#include "platform/memory_tuning.h"

#include <cstdlib>
#include <new>

namespace korvu {

namespace {

// Smaller blocks, and the alignments a huge page does not give, come from
// the ordinary heap.
bool isHugeBlock(std::size_t bytes, std::size_t alignment)
{
    return bytes >= hugePageBytes && alignment <= hugePageBytes;
}

std::size_t roundedToHugePages(std::size_t bytes)
{
    // Rounds up to a multiple of 2 MiB, as aligned_alloc is given: 3 MiB becomes 4 MiB, and
    // exactly 2 MiB stays.
    return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1);
}

} // namespace

void *HugeBlockResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (!isHugeBlock(bytes, alignment))
        return ::operator new(bytes, std::align_val_t(alignment));
    const std::size_t rounded = roundedToHugePages(bytes);
    void *const data = std::aligned_alloc(hugePageBytes, rounded);
    if (!data)
        throw std::bad_alloc();
    preferHugePages(data, rounded);
    return data;
}

void HugeBlockResource::do_deallocate(void *data, std::size_t bytes, std::size_t alignment)
{
    // The size and alignment must match those of the allocation, or the block would go to the
    // wrong heap.
    if (!isHugeBlock(bytes, alignment))
        ::operator delete(data, std::align_val_t(alignment));
    else
        std::free(data);
}

bool HugeBlockResource::do_is_equal(const boost::json::memory_resource &other) const noexcept
{
    return this == &other;
}

} // namespace korvu
