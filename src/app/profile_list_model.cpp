/*
 * Serves the saved profiles to views as a flat list, one role per displayed value. setProfiles
 * replaces the list and the active id together, and data works out the active flag by comparing
 * ids, so at a change of the active profile it has to be called again.
 */
#include "app/profile_list_model.h"

namespace korvu {

int ProfileListModel::rowCount(const QModelIndex &parent) const
{
    // A row has no children, so a valid parent reports none.
    return parent.isValid() ? 0 : static_cast<int>(m_profiles.size());
}

QVariant ProfileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_profiles.size())
        return {};
    const XtreamProfile &profile = m_profiles.at(index.row());
    switch (role) {
    case ProfileIdRole:
        return profile.id;
    case DisplayNameRole:
        return profile.displayName();
    case SubtitleRole:
        return profile.baseUrlWithoutScheme() + QStringLiteral(" · ") + profile.username;
    case ActiveRole:
        return profile.id == m_activeId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileListModel::roleNames() const
{
    return { { ProfileIdRole, "profileId" }, { DisplayNameRole, "displayName" }, { SubtitleRole, "subtitle" },
        { ActiveRole, "active" } };
}

void ProfileListModel::setProfiles(const QList<XtreamProfile> &profiles, const QString &activeId)
{
    // Compared before the list is overwritten; the signal waits until the reset ends, so listeners
    // read the new count.
    const bool countChanges = profiles.size() != m_profiles.size();
    beginResetModel();
    m_profiles = profiles;
    m_activeId = activeId;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

} // namespace korvu
