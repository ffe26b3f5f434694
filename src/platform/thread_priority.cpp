#include "platform/thread_priority.h"

#include <QtGlobal>
#include <sys/resource.h>
#include <unistd.h>

namespace korvu {

namespace {
// Three nice steps give the window's thread about twice a pool thread's
// share of a busy core, and the pool still runs at full speed on an idle one.
constexpr int niceSteps = 3;
} // namespace

void yieldToTheWindow()
{
    thread_local const bool lowered = [] {
        // Linux keeps a nice value per thread: this changes only the caller.
        const auto thread = static_cast<id_t>(gettid());
        return setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) + niceSteps) == 0;
    }();
    Q_UNUSED(lowered);
}

} // namespace korvu
