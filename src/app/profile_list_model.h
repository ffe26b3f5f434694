/*
 * Declares the list model that QML reads the saved profiles from; QML can use an instance but not
 * create one. Its contents change only through setProfiles, which replaces everything at once.
 */
#pragma once

#include "domain/xtream_profile.h"

#include <QAbstractListModel>
#include <qqmlregistration.h>

namespace korvu {

// The saved profiles as the settings screen lists them.
class ProfileListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // Starts above Qt::UserRole to stay clear of Qt's built-in roles.
    enum Role { ProfileIdRole = Qt::UserRole + 1, DisplayNameRole, SubtitleRole, ActiveRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setProfiles(const QList<XtreamProfile> &profiles, const QString &activeId);

Q_SIGNALS:
    void countChanged();

private:
    QList<XtreamProfile> m_profiles;
    QString m_activeId;
};

} // namespace korvu
