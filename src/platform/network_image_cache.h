#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace korvu {

// Gives the QML engine network access with a disk cache, so posters, covers
// and logos already seen are not downloaded again, within a session or
// after a restart.
class CachingNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit CachingNetworkAccessFactory(QString cacheDirectory);

    // The images folder under the user's cache location.
    static QString defaultCacheDirectory();

    QNetworkAccessManager *create(QObject *parent) override;

private:
    QString m_cacheDirectory;
};

} // namespace korvu
