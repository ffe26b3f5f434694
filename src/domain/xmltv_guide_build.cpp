#include "domain/xml_pieces.h"
#include "domain/xml_pieces_parser.h"
#include "domain/xmltv_guide.h"
#include "domain/xmltv_reading.h"
#include "platform/thread_priority.h"

#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unordered_map>

// How XmlTvGuide::parse builds a guide: each piece of the document is read on
// the thread that parsed it into a Reading, and the readings are joined in
// document order into the guide.
namespace korvu {

namespace {

// Blank text nodes are kept: they are part of a mixed-content title.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

QString channelKey(std::string_view attribute)
{
    return QString::fromUtf8(attribute.data(), qsizetype(attribute.size())).trimmed().toLower();
}

// Parses `text` in place: its texts are read where they stand in it.
template<typename Text> void parseInto(pugi::xml_document &xml, Text &text)
{
    const pugi::xml_parse_result result
        = xml.load_buffer_inplace(text.data(), static_cast<size_t>(text.size()), parseOptions, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error(std::string("xmltv parse error: ") + result.description());
}

} // namespace

// What one tree holds for the guide, in document order. Texts not kept in
// the document are at offsets of `texts`; channel keys are given by index
// into `channelKeys`, one per spelling of a "channel" attribute.
struct XmlTvGuide::Reading
{
    std::vector<std::pair<QString, QString>> channels; // key and display name
    std::vector<QString> channelKeys;
    std::vector<std::pair<std::size_t, Programme>> programmes; // by index into channelKeys
    std::string texts;
};

// Reads the channels and programmes of one parsed tree.
class XmlTvGuide::Reader
{
public:
    explicit Reader(QByteArrayView document)
        : m_document(document)
    {
    }

    // Reads a tree parsed in place from `buffer`, whose byte `documentAt` of the
    // document is at `buffer`'s start. Channels and programmes may sit at any
    // depth; every element is visited once in document order.
    Reading read(const pugi::xml_node &top, QByteArrayView buffer, qsizetype documentAt)
    {
        m_buffer = buffer;
        m_bufferAt = documentAt;
        m_reading = Reading();
        m_keyIndex.clear();
        for (pugi::xml_node node = top.first_child(); node; node = xmltv_reading::nextWithin(node, top)) {
            if (node.type() != pugi::node_element)
                continue;
            const std::string_view name = node.name();
            if (name == "channel")
                readChannel(node);
            else if (name == "programme")
                readProgramme(node);
        }
        return std::move(m_reading);
    }

private:
    // Where a text is kept: `bytes` at `at` of the document or of the reading's texts.
    struct Placed
    {
        quint32 at = 0;
        quint32 bytes = 0;
        bool inDocument = false;
    };

    struct TransparentHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };

    void readChannel(const pugi::xml_node &element)
    {
        const QString key = channelKey(element.attribute("id").value());
        if (key.isEmpty())
            return;
        const std::string_view displayName = xmltv_reading::firstNonBlankChildText(element, "display-name", m_scratch);
        m_reading.channels.emplace_back(
            key, displayName.empty() ? key : QString::fromUtf8(displayName.data(), qsizetype(displayName.size())));
    }

    void readProgramme(const pugi::xml_node &element)
    {
        const auto start = xmltv_reading::readDate(element.attribute("start").value());
        const auto end = xmltv_reading::readDate(element.attribute("stop").value());
        // Without both times a programme never reaches a guide; not keeping it saves the room.
        if (!start || !end)
            return;
        const std::optional<std::size_t> channel = keyIndexOf(element.attribute("channel").value());
        if (!channel)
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
        m_reading.programmes.emplace_back(*channel, programme);
    }

    // A text read from the parsed buffer that the document holds as it is (no
    // entity, no CDATA, no line end made plain) is found there again; other
    // texts are copied into the reading's own.
    Placed place(std::string_view text)
    {
        const auto bytes = static_cast<quint32>(text.size());
        const std::less<const char *> before;
        const char *const buffer = m_buffer.constData();
        if (!before(text.data(), buffer) && before(text.data(), buffer + m_buffer.size())) {
            const qsizetype at = m_bufferAt + (text.data() - buffer);
            if (at >= 0 && at + qsizetype(text.size()) <= m_document.size()
                && std::memcmp(m_document.constData() + at, text.data(), text.size()) == 0)
                return Placed { static_cast<quint32>(at), bytes, true };
        }
        const auto at = static_cast<quint32>(m_reading.texts.size());
        m_reading.texts += text;
        return Placed { at, bytes, false };
    }

    // The index of a "channel" attribute's key; nothing when the key is blank.
    // Attributes are nearly always written alike, so each spelling is keyed once.
    std::optional<std::size_t> keyIndexOf(std::string_view attribute)
    {
        auto found = m_keyIndex.find(attribute);
        if (found == m_keyIndex.end()) {
            QString key = channelKey(attribute);
            std::optional<std::size_t> index;
            if (!key.isEmpty()) {
                index = m_reading.channelKeys.size();
                m_reading.channelKeys.push_back(std::move(key));
            }
            found = m_keyIndex.emplace(std::string(attribute), index).first;
        }
        return found->second;
    }

    const QByteArrayView m_document;
    Reading m_reading;
    // The key index of each spelling of a "channel" attribute met; none for blank ones.
    std::unordered_map<std::string, std::optional<std::size_t>, TransparentHash, std::equal_to<>> m_keyIndex;
    QByteArrayView m_buffer; // being read, and where it starts in the document
    qsizetype m_bufferAt = 0;
    std::string m_scratch; // texts put together from several parts
};

// Joins the readings of a document's trees, in document order, into a guide.
class XmlTvGuide::Builder
{
public:
    explicit Builder(const QByteArray &document) { m_guide.m_document = document; }

    void add(Reading reading)
    {
        // A channel met again takes its later display name, as in the document.
        for (auto &[key, name] : reading.channels)
            m_guide.m_channelNames.insert(key, name);
        std::vector<std::size_t> slots;
        slots.reserve(reading.channelKeys.size());
        for (const QString &key : reading.channelKeys)
            slots.push_back(slotOf(key));
        const auto textsAt = static_cast<quint32>(m_guide.m_texts.size());
        m_guide.m_texts += reading.texts;
        for (auto &[channel, programme] : reading.programmes) {
            if (!programme.titleInDocument)
                programme.titleAt += textsAt;
            if (!programme.descriptionInDocument)
                programme.descriptionAt += textsAt;
            m_guide.m_programmes[slots[channel]].push_back(programme);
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
    // The index of a channel's list of programmes, made when it has none yet.
    std::size_t slotOf(const QString &key)
    {
        const qsizetype next = qsizetype(m_guide.m_programmes.size());
        const qsizetype slot = m_guide.m_slots.value(key, next);
        if (slot == next) {
            m_guide.m_slots.insert(key, slot);
            m_guide.m_programmes.emplace_back();
        }
        return std::size_t(slot);
    }

    XmlTvGuide m_guide;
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
    xml_pieces::Cutter cutter(utf8, pieceBytes, readElements);

    // The pieces are parsed and read on several threads while the next ones
    // are cut, on a thread of its own: cutting takes about as long as
    // parsing them all, and joining their readings here nearly as long again.
    // Each piece is read inside an element of its own, as it sits inside the
    // root in the document: parsed as a fragment instead, it would accept
    // what only a document's top level may hold (a DOCTYPE, an XML
    // declaration) and stop silently at a NUL byte, losing the rest of it.
    auto readPieces = [&utf8, &cutter]() -> std::optional<XmlTvGuide> {
        if (cutter.isWhole())
            return std::nullopt;
        auto read = [utf8 = QByteArrayView(utf8)](const xml_pieces::ParsedPiece &piece) {
            const QByteArrayView text(piece.text.data(), qsizetype(piece.text.size()));
            return Reader(utf8).read(piece.xml, text, piece.documentAt);
        };
        xml_pieces::PieceReader<Reading> reader(utf8, cutter.mostPieces(), parseInto<std::string>, read);
        std::jthread cutting([&cutter, &reader] {
            yieldToTheWindow();
            while (const std::optional<QByteArrayView> piece = cutter.next())
                reader.add(*piece);
            reader.close();
        });
        Builder builder(utf8);
        std::exception_ptr pieceError; // of the first piece in order that failed
        try {
            while (std::optional<Reading> reading = reader.next())
                builder.add(std::move(*reading));
        } catch (...) {
            pieceError = std::current_exception();
        }
        // A failed piece does not tell yet whether the text is cut at all.
        cutting.join();
        if (cutter.isWhole())
            return std::nullopt;
        // The outline's errors come before those of the pieces. It holds no
        // channel or programme: the root is neither, and no element follows it.
        QByteArray outline = cutter.outline();
        pugi::xml_document xml;
        parseInto(xml, outline);
        if (pieceError)
            std::rethrow_exception(pieceError);
        return builder.finish();
    };
    if (std::optional<XmlTvGuide> guide = readPieces())
        return std::move(*guide);

    // Not cut: the document is one tree.
    QByteArray whole = cutter.outline();
    pugi::xml_document xml;
    parseInto(xml, whole);
    Builder builder(utf8);
    builder.add(Reader(utf8).read(xml, whole, 0));
    return builder.finish();
}

} // namespace korvu
