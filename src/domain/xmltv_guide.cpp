/*
 * Answers a guide request: it picks the programmes of the live channels asked for and turns only
 * those into EpgProgramme values. Each live channel is resolved to an XMLTV key, the key to a slot
 * and the slot to a list of compact programmes, which is then filtered by time, sorted, capped and
 * converted. Guide names and live channel names both go through normalizeGuideName, so a change
 * there moves both sides of the name match together.
 */
#include "domain/xmltv_guide.h"

#include "domain/local_dates.h"
#include "platform/console_log.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace korvu {

namespace {

constexpr qint64 minimumArchiveDays = 7;
constexpr qint64 msecsPerDay = 86400000;
constexpr qsizetype maxProgrammesPerChannel = 240;

bool channelIsKnown(const XmlTvChannelNames &channelNames, const QString &key)
{
    return !key.isEmpty() && channelNames.contains(key);
}

void trace(const QString &line)
{
    qCInfo(logEpg).noquote() << QStringLiteral("[korvu:epg] ") + line;
}

} // namespace

QString XmlTvGuide::textAt(quint32 at, quint32 bytes, bool inDocument) const
{
    // Offsets mean nothing without the flag, since both buffers count from 0.
    const char *const texts = inDocument ? m_document.constData() : m_texts.data();
    return QString::fromUtf8(texts + at, qsizetype(bytes));
}

EpgProgramme XmlTvGuide::programmeAt(const Programme &programme, LocalDates &localDates) const
{
    const auto dateTime = [&localDates](qint64 msecs, bool utc) {
        return utc ? QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC) : localDates.at(msecs);
    };
    EpgProgramme result;
    result.title = textAt(programme.titleAt, programme.titleBytes, programme.titleInDocument);
    result.description = textAt(programme.descriptionAt, programme.descriptionBytes, programme.descriptionInDocument);
    result.start = dateTime(programme.startMs, programme.utcStart);
    result.end = dateTime(programme.endMs, programme.utcEnd);
    return result;
}

ChannelProgrammes XmlTvGuide::programmesFor(const QList<LiveChannel> &channels, const QDateTime &now) const
{
    QList<std::pair<const LiveChannel *, QString>> mapped;
    for (const LiveChannel &channel : channels) {
        if (QString key = resolveXmlTvKey(channel, m_channelNames, m_nameIndex); !key.isEmpty())
            mapped.append({ &channel, std::move(key) });
    }
    trace(QStringLiteral("xmltv channelNames=%1 mapped=%2").arg(m_channelNames.size()).arg(mapped.size()));
    ChannelProgrammes result;
    if (mapped.isEmpty())
        return result;

    const qint64 nowMs = now.toMSecsSinceEpoch();
    LocalDates localDates;
    qsizetype total = 0;
    for (const auto &[channel, key] : mapped) {
        const auto slot = m_slots.constFind(key);
        // A channel can be known by name and still have no slot: slots are made only for keys that
        // a programme refers to.
        if (slot == m_slots.cend())
            continue;
        const std::vector<Programme> &programmes = m_programmes[std::size_t(*slot)];
        // The 7 days are a floor: a catchupDays of 0 or 3 gives 7, one of 14 stays 14.
        const qint64 archiveDays = std::max(channel->catchupDays, minimumArchiveDays);
        const qint64 windowStart = nowMs - archiveDays * msecsPerDay;
        const qint64 windowEnd = nowMs + msecsPerDay;
        std::vector<const Programme *> inWindow;
        for (const Programme &programme : programmes) {
            // Tests for overlap, so a programme running across either edge is kept, while one
            // ending exactly at windowStart is not.
            if (programme.endMs > windowStart && programme.startMs < windowEnd)
                inWindow.push_back(&programme);
        }
        if (inWindow.empty())
            continue;
        // Sorting comes before the cap, which therefore keeps the earliest starts; programmes with
        // equal starts stay in document order.
        std::stable_sort(inWindow.begin(), inWindow.end(),
            [](const Programme *a, const Programme *b) { return a->startMs < b->startMs; });
        const auto kept = std::min<qsizetype>(qsizetype(inWindow.size()), maxProgrammesPerChannel);
        QList<EpgProgramme> list;
        list.reserve(kept);
        for (qsizetype i = 0; i < kept; ++i)
            list.append(programmeAt(*inWindow[std::size_t(i)], localDates));
        total += kept;
        result.insert(channel->id, std::move(list));
    }
    trace(QStringLiteral("xmltv programmes=%1").arg(total));
    return result;
}

QString normalizeGuideName(const QString &name)
{
    static const QRegularExpression bracketed(QStringLiteral(R"(\[[^\]]+\])"));
    static const QRegularExpression barred(QStringLiteral(R"(\|[^|]*\|)"));
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
    QString text = name.toLower();
    // The tagged parts go first, while their brackets and bars are still there to find: "|IT| News
    // 1 [HD]" ends as "news1", not "itnews1hd". A name without ASCII letters or digits ends up
    // empty.
    text.replace(bracketed, QStringLiteral(" "));
    text.replace(barred, QStringLiteral(" "));
    text.remove(other);
    return text;
}

XmlTvNameIndex buildUniqueNameIndex(const XmlTvChannelNames &channelNames)
{
    XmlTvNameIndex index;
    QSet<QString> ambiguous;
    for (auto entry = channelNames.cbegin(); entry != channelNames.cend(); ++entry) {
        const QString name = normalizeGuideName(entry.value());
        if (name.isEmpty())
            continue;
        const auto existing = index.constFind(name);
        if (existing == index.cend())
            index.insert(name, entry.key());
        else if (existing.value() != entry.key())
            ambiguous.insert(name);
    }
    // Removed only after the loop: dropped at its second channel, a name would be entered again by
    // a third.
    for (const QString &name : ambiguous)
        index.remove(name);
    return index;
}

QString resolveXmlTvKey(
    const LiveChannel &channel, const XmlTvChannelNames &channelNames, const XmlTvNameIndex &nameIndex)
{
    // Trimmed and lower-cased like the guide's own keys, or the lookup would miss. An id the guide
    // does not know falls through to the next attempt.
    if (QString key = channel.epgChannelId.trimmed().toLower(); channelIsKnown(channelNames, key))
        return key;
    if (QString key = QString::number(channel.id); channelIsKnown(channelNames, key))
        return key;
    // The index holds no empty name, so a channel name that normalises to nothing matches no
    // channel.
    return nameIndex.value(normalizeGuideName(channel.name));
}

} // namespace korvu
