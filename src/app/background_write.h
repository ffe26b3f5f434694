#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace korvu {

// Waits for a store write that no caller waits for and logs its failure
// instead of letting it escape: a failed write only leaves the stored value
// behind the one in memory, which the next write of the same key repairs.
QCoro::Task<> logWriteFailure(QCoro::Task<> write, QString key);

} // namespace korvu
