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
};

} // namespace korvu
