#include "platform/network_image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace korvu {

namespace {
// Room for a few thousand posters; the oldest go first.
constexpr qint64 maximumCacheBytes = 256LL * 1024 * 1024;
} // namespace

CachingNetworkAccessFactory::CachingNetworkAccessFactory(QString cacheDirectory)
    : m_cacheDirectory(std::move(cacheDirectory))
{
}

QString CachingNetworkAccessFactory::defaultCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

// The engine may call this from its image loading thread: every manager gets
// its own cache object, each over the same folder.
QNetworkAccessManager *CachingNetworkAccessFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDirectory);
    cache->setMaximumCacheSize(maximumCacheBytes);
    manager->setCache(cache);
    return manager;
}

} // namespace korvu
