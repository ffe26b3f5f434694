#include "domain/xmltv_guide.h"

#include "domain/local_dates.h"
#include "domain/xml_pieces.h"
#include "domain/xml_pieces_parser.h"
#include "domain/xmltv_reading.h"
#include "platform/console_log.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace korvu {

namespace {

constexpr qint64 minimumArchiveDays = 7;
constexpr qint64 msecsPerDay = 86400000;
constexpr qsizetype maxProgrammesPerChannel = 240;

// Blank text nodes are kept: they are part of a mixed-content title.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

bool channelIsKnown(const XmlTvChannelNames &channelNames, const QString &key)
{
    return !key.isEmpty() && channelNames.contains(key);
}

void trace(const QString &line)
{
    qCInfo(logEpg).noquote() << QStringLiteral("[korvu:epg] ") + line;
}

QString channelKey(const char *attribute)
{
    return QString::fromUtf8(attribute).trimmed().toLower();
}

struct TransparentHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
};

// Parses `text` in place: its texts are read where they stand in it.
template<typename Text> void parseInto(pugi::xml_document &xml, Text &text)
{
    const pugi::xml_parse_result result
        = xml.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), parseOptions, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error(std::string("xmltv parse error: ") + result.description());
}

} // namespace

// Reads the channels and programmes of parsed pieces into a guide.
class XmlTvGuide::Builder
{
public:
    explicit Builder(const QByteArray &document) { m_guide.m_document = document; }

    // Reads a tree parsed in place from `buffer`, whose byte `documentAt` of the
    // document is at `buffer`'s start. Channels and programmes may sit at any
    // depth; every element is visited once in document order.
    void read(const pugi::xml_node &top, QByteArrayView buffer, qsizetype documentAt)
    {
        m_buffer = buffer;
        m_bufferAt = documentAt;
        for (pugi::xml_node node = top.first_child(); node; node = xmltv_reading::nextWithin(node, top)) {
            if (node.type() != pugi::node_element)
                continue;
            const std::string_view name = node.name();
            if (name == "channel")
                readChannel(node);
            else if (name == "programme")
                readProgramme(node);
        }
    }

    XmlTvGuide finish()
    {
        for (auto &programmes : m_guide.m_programmes)
            programmes.shrink_to_fit();
        m_guide.m_texts.shrink_to_fit();
        m_guide.m_nameIndex = buildUniqueNameIndex(m_guide.m_channelNames);
        return std::move(m_guide);
    }

private:
    // Where a text is kept: `bytes` at `at` of the document or of the guide's own texts.
    struct Placed
    {
        quint32 at = 0;
        quint32 bytes = 0;
        bool inDocument = false;
    };

    void readChannel(const pugi::xml_node &element)
    {
        const QString key = channelKey(element.attribute("id").value());
        if (key.isEmpty())
            return;
        const std::string_view displayName = xmltv_reading::firstNonBlankChildText(element, "display-name", m_scratch);
        m_guide.m_channelNames.insert(
            key, displayName.empty() ? key : QString::fromUtf8(displayName.data(), qsizetype(displayName.size())));
    }

    void readProgramme(const pugi::xml_node &element)
    {
        const auto start = xmltv_reading::readDate(element.attribute("start").value());
        const auto end = xmltv_reading::readDate(element.attribute("stop").value());
        // Without both times a programme never reaches a guide; not keeping it saves the room.
        if (!start || !end)
            return;
        std::vector<Programme> *programmes = programmesOf(element.attribute("channel").value());
        if (!programmes)
            return;
        const std::string_view titleText = xmltv_reading::firstNonBlankChildText(element, "title", m_scratch);
        if (titleText.empty())
            return;
        const Placed title = place(titleText);
        const Placed description = place(xmltv_reading::firstNonBlankChildText(element, "desc", m_scratch));
        Programme programme { start->msecs, end->msecs, title.at, description.at };
        programme.titleBytes = title.bytes;
        programme.titleInDocument = title.inDocument;
        programme.utcStart = start->utc;
        programme.descriptionBytes = description.bytes;
        programme.descriptionInDocument = description.inDocument;
        programme.utcEnd = end->utc;
        programmes->push_back(programme);
    }

    // A text read from the parsed buffer that the document holds as it is (no
    // entity, no CDATA, no line end made plain) is found there again; other
    // texts are copied into the guide's own.
    Placed place(std::string_view text)
    {
        const auto bytes = static_cast<quint32>(text.size());
        const std::less<const char *> before;
        const char *const buffer = m_buffer.constData();
        if (!before(text.data(), buffer) && before(text.data(), buffer + m_buffer.size())) {
            const qsizetype at = m_bufferAt + (text.data() - buffer);
            const QByteArray &document = m_guide.m_document;
            if (at >= 0 && at + qsizetype(text.size()) <= document.size()
                && std::memcmp(document.constData() + at, text.data(), text.size()) == 0)
                return Placed { static_cast<quint32>(at), bytes, true };
        }
        const auto at = static_cast<quint32>(m_guide.m_texts.size());
        m_guide.m_texts += text;
        return Placed { at, bytes, false };
    }

    // The list of a "channel" attribute's key; nothing when the key is blank.
    // Attributes are nearly always written alike, so each spelling is keyed once.
    std::vector<Programme> *programmesOf(std::string_view attribute)
    {
        auto found = m_slots.find(attribute);
        if (found == m_slots.end()) {
            const QString key = channelKey(std::string(attribute).c_str());
            qsizetype slot = -1;
            if (!key.isEmpty()) {
                slot = m_guide.m_slots.value(key, qsizetype(m_guide.m_programmes.size()));
                if (slot == qsizetype(m_guide.m_programmes.size())) {
                    m_guide.m_slots.insert(key, slot);
                    m_guide.m_programmes.emplace_back();
                }
            }
            found = m_slots.emplace(std::string(attribute), slot).first;
        }
        return found->second < 0 ? nullptr : &m_guide.m_programmes[std::size_t(found->second)];
    }

    XmlTvGuide m_guide;
    // Slot of each spelling of a "channel" attribute met; -1 for blank ones.
    std::unordered_map<std::string, qsizetype, TransparentHash, std::equal_to<>> m_slots;
    QByteArrayView m_buffer; // being read, and where it starts in the document
    qsizetype m_bufferAt = 0;
    std::string m_scratch; // texts put together from several parts
};

XmlTvGuide XmlTvGuide::parse(const QByteArray &document, qsizetype pieceBytes)
{
    if (document.size() > maxDocumentBytes)
        throw std::runtime_error("xmltv document over 1 GiB");
    // XML has no NUL character, and the parser takes one for the end of its
    // text, but not always alike: "<tv/" then a NUL passes as "<tv/>" when the
    // text ends in '>'. Ending the text there makes a piece read as the whole.
    const qsizetype nul = document.indexOf('\0');
    const QByteArray utf8 = nul < 0 ? document : document.first(nul);
    static const std::vector<QByteArrayView> readElements { "channel", "programme" };
    xml_pieces::Pieces pieces = xml_pieces::split(utf8, pieceBytes, readElements);
    Builder builder(utf8);
    pugi::xml_document xml;
    // The outline starts as the document does (when not cut, it is the document).
    parseInto(xml, pieces.outline);
    builder.read(xml, pieces.outline, 0);
    // Each piece is read inside an element of its own, as it sits inside the
    // root in the document: parsed as a fragment instead, it would accept what
    // only a document's top level may hold (a DOCTYPE, an XML declaration) and
    // stop silently at a NUL byte, losing the rest of the piece.
    xml_pieces::PieceParser parser(pieces.content, utf8, parseInto<std::string>);
    while (const xml_pieces::ParsedPiece *piece = parser.next())
        builder.read(piece->xml, QByteArrayView(piece->text.data(), qsizetype(piece->text.size())), piece->documentAt);
    return builder.finish();
}

QString XmlTvGuide::textAt(quint32 at, quint32 bytes, bool inDocument) const
{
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
        if (slot == m_slots.cend())
            continue;
        const std::vector<Programme> &programmes = m_programmes[std::size_t(*slot)];
        const qint64 archiveDays = std::max(channel->catchupDays, minimumArchiveDays);
        const qint64 windowStart = nowMs - archiveDays * msecsPerDay;
        const qint64 windowEnd = nowMs + msecsPerDay;
        std::vector<const Programme *> inWindow;
        for (const Programme &programme : programmes) {
            if (programme.endMs > windowStart && programme.startMs < windowEnd)
                inWindow.push_back(&programme);
        }
        if (inWindow.empty())
            continue;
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
    for (const QString &name : ambiguous)
        index.remove(name);
    return index;
}

QString resolveXmlTvKey(
    const LiveChannel &channel, const XmlTvChannelNames &channelNames, const XmlTvNameIndex &nameIndex)
{
    if (QString key = channel.epgChannelId.trimmed().toLower(); channelIsKnown(channelNames, key))
        return key;
    if (QString key = QString::number(channel.id); channelIsKnown(channelNames, key))
        return key;
    return nameIndex.value(normalizeGuideName(channel.name));
}

} // namespace korvu
