#pragma once

#include "app/record_list_model.h"
#include "domain/catalog_records.h"
#include "domain/epg_programme.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <optional>
#include <qqmlregistration.h>

namespace korvu {

// What the guide screen shows besides the shell's own fields: the guide's
// channels, the selected channel's programmes of the guide day with the one on
// air, and for how many channels of the page a guide was found. The shell
// hands in new inputs whenever the catalogue, the category, the stored guide,
// the guide day or the selected channel change; signals fire only when what a
// view shows has changed, so lists keep their delegates and scroll position.
class GuideView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(korvu::RecordListModel *channels READ channelModel CONSTANT)
    Q_PROPERTY(QVariantList programmes READ programmes NOTIFY dayChanged)
    Q_PROPERTY(int liveIndex READ liveIndex NOTIFY dayChanged)
    Q_PROPERTY(bool channelHasGuide READ channelHasGuide NOTIFY dayChanged)
    Q_PROPERTY(int selectedPosition READ selectedPosition NOTIFY selectedPositionChanged)
    Q_PROPERTY(int pageChannelCount READ pageChannelCount NOTIFY coverageChanged)
    Q_PROPERTY(int coveredChannelCount READ coveredChannelCount NOTIFY coverageChanged)
public:
    using QObject::QObject;

    RecordListModel *channelModel() { return &m_channels; }
    const QList<LiveChannel> &channels() const { return m_channels.items(); }
    // Programme maps as guide::programmeMaps makes them.
    QVariantList programmes() const { return m_programmes; }
    // The programme on air in `programmes`; -1 when none or on another day.
    int liveIndex() const { return m_liveIndex; }
    // The selected channel has stored programmes, on any day.
    bool channelHasGuide() const { return m_channelHasGuide; }
    // Where the selected channel is among `channels`; -1 when it is not there.
    int selectedPosition() const { return m_selectedPosition; }
    int pageChannelCount() const { return m_pageChannelCount; }
    int coveredChannelCount() const { return m_coveredChannelCount; }

    void setChannels(const QList<LiveChannel> &channels);
    void refresh(const std::optional<LiveChannel> &selected, const QHash<qint64, QList<EpgProgramme>> &stored,
        int dayOffset, const QDateTime &now);

Q_SIGNALS:
    void dayChanged();
    void coverageChanged();
    void selectedPositionChanged();

private:
    void refreshCoverage(const QHash<qint64, QList<EpgProgramme>> &stored);
    void refreshSelectedPosition(const std::optional<LiveChannel> &selected);
    void refreshDay(const std::optional<LiveChannel> &selected, const QHash<qint64, QList<EpgProgramme>> &stored,
        int dayOffset, const QDateTime &now);

    RecordModel<LiveChannel> m_channels;
    // What the day list was made from.
    std::optional<qint64> m_channelId;
    int m_dayOffset = 0;
    QList<EpgProgramme> m_day;
    QVariantList m_programmes;
    int m_liveIndex = -1;
    bool m_channelHasGuide = false;
    int m_selectedPosition = -1;
    int m_pageChannelCount = 0;
    int m_coveredChannelCount = 0;
};

} // namespace korvu
