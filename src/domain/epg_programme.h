#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvu {

// One guide programme; start and end may be absent.
struct EpgProgramme
{
    QString title;
    QString description;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end; // exclusive
};

} // namespace korvu
