#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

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

// A programme as a parsed document keeps it. Dates in the XMLTV digit form
// are held in UTC and become local time only when the programme is handed
// out: that conversion is the dearest step of reading a document of hundreds
// of thousands of programmes, and a guide request hands out only a few.
struct XmlTvProgramme
{
    EpgProgramme programme;
    bool localStart = false;
    bool localEnd = false;

    // The programme with its dates as EpgProgramme::fromXml gives them.
    EpgProgramme resolved() const;
};

// One parsed XMLTV document. Parsing is the costly part, so a document is
// parsed once and every later question about it is answered from here.
struct XmlTvGuide
{
    XmlTvChannelNames channelNames;
    XmlTvNameIndex nameIndex;
    QHash<QString, QList<XmlTvProgramme>> programmes; // by channel key, in document order

    // Throws std::runtime_error with the parser's description when the text is not XML.
    static XmlTvGuide parse(const QByteArray &utf8);

    // The programmes of each live channel that matches an XMLTV channel,
    // within the channel's archive (at least 7 days back) to one day ahead,
    // in start order, at most 240 per channel. Channels without programmes in
    // their window have no entry.
    ChannelProgrammes programmesFor(const QList<LiveChannel> &channels, const QDateTime &now) const;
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
