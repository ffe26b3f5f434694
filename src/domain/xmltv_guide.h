#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <string>
#include <vector>

// The provider's whole programme guide as one XMLTV document: its channels,
// its programmes per channel, and which XMLTV channel belongs to which live
// channel of the catalogue.
namespace korvu {

// XMLTV channel key (lower-cased, trimmed id) to display name.
using XmlTvChannelNames = QHash<QString, QString>;
// Normalised display name to the one XMLTV channel key that carries it.
using XmlTvNameIndex = QHash<QString, QString>;
// Programmes per stream id of the live channels asked for.
using ChannelProgrammes = QHash<qint64, QList<EpgProgramme>>;

// One parsed XMLTV document: its channels and, per channel, the programmes
// that have both times, held compactly (times as numbers, texts as UTF-8 in
// one buffer). A provider's guide holds hundreds of thousands of programmes,
// and a guide request hands out at most a few thousand; those alone become
// EpgProgramme values, with their dates turned to local time then.
class XmlTvGuide
{
public:
    // The text is parsed in pieces of about `pieceBytes`, so that only one
    // piece's element tree exists at a time. Throws std::runtime_error with
    // the parser's description when the text is not XML.
    static XmlTvGuide parse(QByteArrayView utf8, qsizetype pieceBytes = defaultPieceBytes);

    const XmlTvChannelNames &channelNames() const { return m_channelNames; }
    const XmlTvNameIndex &nameIndex() const { return m_nameIndex; }

    // The programmes of each live channel that matches an XMLTV channel,
    // within the channel's archive (at least 7 days back) to one day ahead,
    // in start order, at most 240 per channel. Channels without programmes in
    // their window have no entry.
    ChannelProgrammes programmesFor(const QList<LiveChannel> &channels, const QDateTime &now) const;

    static constexpr qsizetype defaultPieceBytes = 1 << 20;

private:
    class Builder;

    struct Programme
    {
        qint64 startMs = 0;
        qint64 endMs = 0;
        qsizetype textAt = 0; // the title, then the description, in m_texts
        qint32 titleBytes = 0;
        qint32 descriptionBytes = 0;
        bool utcStart = false; // an ISO date with a zone stays UTC; others are local
        bool utcEnd = false;
    };

    EpgProgramme programmeAt(const Programme &programme, QHash<qint64, QDateTime> &localTimes) const;

    XmlTvChannelNames m_channelNames;
    XmlTvNameIndex m_nameIndex;
    QHash<QString, qsizetype> m_slots; // channel key to its list in m_programmes
    std::vector<std::vector<Programme>> m_programmes; // per channel, in document order
    std::string m_texts;
};

// Lower-cased, without [bracketed] and |barred| parts, keeping ASCII letters
// and digits only, so "News 1 [HD]", "|IT| News 1" and "NEWS 1" agree.
QString normalizeGuideName(const QString &name);

// Names shared by two or more XMLTV channels are left out: such a name cannot
// tell which channel a live channel means.
XmlTvNameIndex buildUniqueNameIndex(const XmlTvChannelNames &channelNames);

// The XMLTV channel key of a live channel, by its EPG id, then its stream id,
// then its normalised name; "" when none matches.
QString resolveXmlTvKey(
    const LiveChannel &channel, const XmlTvChannelNames &channelNames, const XmlTvNameIndex &nameIndex);

} // namespace korvu
