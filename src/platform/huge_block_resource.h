#pragma once

#include <boost/json/memory_resource.hpp>

namespace korvu {

// Memory for the blocks of a Boost.JSON tree of tens of megabytes: blocks of
// 2 MiB and more are aligned to 2 MiB and offered huge pages, smaller ones
// come from the ordinary heap. Building such a tree in fresh memory otherwise
// takes a page fault per 4 KiB, which in a virtual machine cost a third of
// the catalogue cache's decode. Give it to a monotonic resource as upstream.
class HugeBlockResource final : public boost::json::memory_resource
{
private:
    void *do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void *data, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override;
};

} // namespace korvu
