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

class LocalDates;

// XMLTV channel key (lower-cased, trimmed id) to display name.
using XmlTvChannelNames = QHash<QString, QString>;
// Normalised display name to the one XMLTV channel key that carries it.
using XmlTvNameIndex = QHash<QString, QString>;
// Programmes per stream id of the live channels asked for.
using ChannelProgrammes = QHash<qint64, QList<EpgProgramme>>;

// One parsed XMLTV document: its channels and, per channel, the programmes
// that have both times, held compactly (times as numbers, texts as UTF-8).
// A provider's guide holds hundreds of thousands of programmes, and a guide
// request hands out at most a few thousand; those alone become EpgProgramme
// values, with their dates turned to local time then. The guide shares the
// document's bytes and points into them for every text written there as it
// reads (no entity, no CDATA): only the other texts are copied.
class XmlTvGuide
{
public:
    // The text is parsed in pieces of about `pieceBytes`, several side by
    // side, so that only a few pieces' element trees exist at a time. Throws
    // std::runtime_error with the parser's description when the text is not
    // XML, or when it is over maxDocumentBytes. The text ends at its first NUL
    // byte, if any.
    static XmlTvGuide parse(const QByteArray &document, qsizetype pieceBytes = defaultPieceBytes);

    const XmlTvChannelNames &channelNames() const { return m_channelNames; }
    const XmlTvNameIndex &nameIndex() const { return m_nameIndex; }

    // The programmes of each live channel that matches an XMLTV channel,
    // within the channel's archive (at least 7 days back) to one day ahead,
    // in start order, at most 240 per channel. Channels without programmes in
    // their window have no entry.
    ChannelProgrammes programmesFor(const QList<LiveChannel> &channels, const QDateTime &now) const;

    // A piece's tree takes about five times its bytes and each parsing thread
    // holds one: at this size eight of them stay near 6 MB, and the pieces are
    // still large enough that handing them out costs little.
    static constexpr qsizetype defaultPieceBytes = 1 << 17;
    // Far above any guide a provider serves; texts are placed by 32-bit offsets.
    static constexpr qsizetype maxDocumentBytes = qsizetype(1) << 30;

private:
    struct Reading;
    class Reader;
    class Builder;

    // 32 bytes: a large guide holds millions. Texts are `bytes` at `at` of
    // the document, or of m_texts when not `inDocument`.
    struct Programme
    {
        qint64 startMs = 0;
        qint64 endMs = 0;
        quint32 titleAt = 0;
        quint32 descriptionAt = 0;
        quint32 titleBytes : 30 = 0;
        quint32 titleInDocument : 1 = 0;
        quint32 utcStart : 1 = 0; // an ISO date with a zone stays UTC; others are local
        quint32 descriptionBytes : 30 = 0;
        quint32 descriptionInDocument : 1 = 0;
        quint32 utcEnd : 1 = 0;
    };

    QString textAt(quint32 at, quint32 bytes, bool inDocument) const;
    EpgProgramme programmeAt(const Programme &programme, LocalDates &localDates) const;

    XmlTvChannelNames m_channelNames;
    XmlTvNameIndex m_nameIndex;
    QHash<QString, qsizetype> m_slots; // channel key to its list in m_programmes
    std::vector<std::vector<Programme>> m_programmes; // per channel, in document order
    QByteArray m_document;
    std::string m_texts; // the texts not found as they are in the document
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
