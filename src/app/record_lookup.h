#pragma once

#include <QList>
#include <algorithm>
#include <optional>

namespace korvu {

// The record of `records` whose id is `id`, if any.
template<typename Record> std::optional<Record> findById(const QList<Record> &records, qint64 id)
{
    const auto found
        = std::find_if(records.cbegin(), records.cend(), [id](const Record &record) { return record.id == id; });
    return found != records.cend() ? std::optional<Record>(*found) : std::nullopt;
}

} // namespace korvu
