#pragma once

#include <cstddef>

namespace korvu {

// Makes freeing a large catalogue cost its time where it is freed, not at a
// later allocation on the UI thread; call once, first thing in the process.
void spreadOutFreeingCosts();

// The size of a huge page on x86-64 Linux.
constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

// Asks the kernel to back the whole 2 MiB stretches of a large buffer with
// huge pages when it first touches them. Filling fresh memory page by page
// costs a fault per 4 KiB, which in a virtual machine took longer than the
// copy itself (about 3 ms per MiB); a hint only, ignored where unsupported.
void preferHugePages(void *data, std::size_t bytes);

} // namespace korvu
