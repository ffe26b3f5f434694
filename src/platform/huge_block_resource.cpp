#include "platform/huge_block_resource.h"

#include "platform/memory_tuning.h"

#include <cstdlib>
#include <new>

namespace korvu {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

bool isHugeBlock(std::size_t bytes)
{
    return bytes >= hugePage;
}

std::size_t roundedToHugePages(std::size_t bytes)
{
    return (bytes + hugePage - 1) & ~(hugePage - 1);
}

} // namespace

void *HugeBlockResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (!isHugeBlock(bytes) || alignment > hugePage)
        return ::operator new(bytes, std::align_val_t(alignment));
    const std::size_t rounded = roundedToHugePages(bytes);
    void *const data = std::aligned_alloc(hugePage, rounded);
    if (!data)
        throw std::bad_alloc();
    preferHugePages(data, rounded);
    return data;
}

void HugeBlockResource::do_deallocate(void *data, std::size_t bytes, std::size_t alignment)
{
    if (!isHugeBlock(bytes) || alignment > hugePage)
        ::operator delete(data, std::align_val_t(alignment));
    else
        std::free(data);
}

bool HugeBlockResource::do_is_equal(const boost::json::memory_resource &other) const noexcept
{
    return this == &other;
}

} // namespace korvu
