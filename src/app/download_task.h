#pragma once

#include "domain/catalog_records.h"

#include <QString>
#include <optional>

namespace korvu {

enum class DownloadStatus { queued, downloading, completed, failed };

// One download job, kept in memory only.
struct DownloadTask
{
    VodMovie movie;
    DownloadStatus status = DownloadStatus::queued;
    double progress = 0.0;
    QString filePath;
    std::optional<QString> error;

    // The same title and file in another state; status and progress stay
    // when not given, the error is cleared when not given.
    DownloadTask copyWith(std::optional<DownloadStatus> nextStatus, std::optional<double> nextProgress = std::nullopt,
        std::optional<QString> nextError = std::nullopt) const
    {
        return { movie, nextStatus.value_or(status), nextProgress.value_or(progress), filePath, std::move(nextError) };
    }
};

} // namespace korvu
