#include "domain/xmltv_guide.h"

#include "domain/date_text.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

namespace korvu {

namespace {

constexpr qint64 minimumArchiveDays = 7;
constexpr qint64 secondsPerDay = 86400;
constexpr qsizetype maxProgrammesPerChannel = 240;

// All text inside an element, CDATA included, trimmed.
QString elementText(const pugi::xml_node &element)
{
    std::string text;
    for (pugi::xml_node node = element.first_child(); node;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    return QString::fromStdString(text).trimmed();
}

QString firstNonEmptyChildText(const pugi::xml_node &element, const char *name)
{
    for (pugi::xml_node child = element.child(name); child; child = child.next_sibling(name)) {
        if (QString text = elementText(child); !text.isEmpty())
            return text;
    }
    return QString();
}

QString channelKey(const pugi::xml_node &element, const char *attribute)
{
    return QString::fromUtf8(element.attribute(attribute).value()).trimmed().toLower();
}

std::optional<QString> attributeText(const pugi::xml_node &element, const char *name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        return std::nullopt;
    return QString::fromUtf8(attribute.value());
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint64 digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    qint64 value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return value;
}

// The XMLTV digit form "YYYYMMDDhhmmss", optionally followed by blanks and a
// "+hhmm"/"-hhmm" offset, as a UTC date-time; whatever follows is ignored.
// Nothing when the text does not start that way.
std::optional<QDateTime> parseXmlTvDigits(const QString &text)
{
    if (text.size() < 14 || !std::all_of(text.cbegin(), text.cbegin() + 14, isAsciiDigit))
        return std::nullopt;
    qint64 minute = digitsAt(text, 10, 2);
    qsizetype at = 14;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at + 5 <= text.size() && (text.at(at) == u'+' || text.at(at) == u'-')
        && std::all_of(text.cbegin() + at + 1, text.cbegin() + at + 5, isAsciiDigit)) {
        const qint64 offset = digitsAt(text, at + 1, 2) * 60 + digitsAt(text, at + 3, 2);
        minute += text.at(at) == u'+' ? -offset : offset;
    }
    const QDateTime utc = date_text::fromFields(digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2),
        digitsAt(text, 8, 2), minute, digitsAt(text, 12, 2), 0, Qt::UTC);
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

// An XMLTV date, with whether it still has to become local time.
struct PendingDate
{
    std::optional<QDateTime> time;
    bool toLocal = false;
};

PendingDate readXmlTvDate(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return {};
    if (auto digits = parseXmlTvDigits(trimmed))
        return { std::move(digits), true };
    return { date_text::parseIsoDateTime(trimmed), false };
}

std::optional<QDateTime> resolvedDate(const std::optional<QDateTime> &time, bool toLocal)
{
    return time && toLocal ? std::optional(time->toLocalTime()) : time;
}

XmlTvProgramme readProgramme(const pugi::xml_node &element)
{
    XmlTvProgramme read;
    read.programme.title = firstNonEmptyChildText(element, "title");
    read.programme.description = firstNonEmptyChildText(element, "desc");
    PendingDate start = readXmlTvDate(attributeText(element, "start"));
    PendingDate end = readXmlTvDate(attributeText(element, "stop"));
    read.programme.start = std::move(start.time);
    read.programme.end = std::move(end.time);
    read.localStart = start.toLocal;
    read.localEnd = end.toLocal;
    return read;
}

bool channelIsKnown(const XmlTvChannelNames &channelNames, const QString &key)
{
    return !key.isEmpty() && channelNames.contains(key);
}

void trace(const QString &line)
{
    qInfo().noquote() << QStringLiteral("[korvu:epg] ") + line;
}

} // namespace

std::optional<QDateTime> EpgProgramme::parseXmlTvDate(const std::optional<QString> &text)
{
    const PendingDate date = readXmlTvDate(text);
    return resolvedDate(date.time, date.toLocal);
}

EpgProgramme EpgProgramme::fromXml(const pugi::xml_node &element)
{
    return readProgramme(element).resolved();
}

EpgProgramme XmlTvProgramme::resolved() const
{
    EpgProgramme result = programme;
    result.start = resolvedDate(programme.start, localStart);
    result.end = resolvedDate(programme.end, localEnd);
    return result;
}

XmlTvGuide XmlTvGuide::parse(const QByteArray &utf8)
{
    pugi::xml_document xml;
    // Blank text nodes are kept: they are part of a mixed-content title.
    const pugi::xml_parse_result result = xml.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
        pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error(std::string("xmltv parse error: ") + result.description());

    XmlTvGuide guide;
    // Channels and programmes may sit at any depth; walk every element once in document order.
    for (pugi::xml_node node = xml.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = node.name();
            if (name == "channel") {
                if (const QString key = channelKey(node, "id"); !key.isEmpty()) {
                    const QString displayName = firstNonEmptyChildText(node, "display-name");
                    guide.channelNames.insert(key, displayName.isEmpty() ? key : displayName);
                }
            } else if (name == "programme") {
                if (const QString key = channelKey(node, "channel"); !key.isEmpty()) {
                    XmlTvProgramme read = readProgramme(node);
                    if (!read.programme.title.isEmpty())
                        guide.programmes[key].append(std::move(read));
                }
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    guide.nameIndex = buildUniqueNameIndex(guide.channelNames);
    return guide;
}

ChannelProgrammes XmlTvGuide::programmesFor(const QList<LiveChannel> &channels, const QDateTime &now) const
{
    QList<std::pair<const LiveChannel *, QString>> mapped;
    for (const LiveChannel &channel : channels) {
        if (QString key = resolveXmlTvKey(channel, channelNames, nameIndex); !key.isEmpty())
            mapped.append({ &channel, std::move(key) });
    }
    trace(QStringLiteral("xmltv channelNames=%1 mapped=%2").arg(channelNames.size()).arg(mapped.size()));
    ChannelProgrammes result;
    if (mapped.isEmpty())
        return result;

    qsizetype total = 0;
    for (const auto &[channel, key] : mapped) {
        const qint64 archiveDays = std::max(channel->catchupDays, minimumArchiveDays);
        const QDateTime windowStart = now.addSecs(-archiveDays * secondsPerDay);
        const QDateTime windowEnd = now.addSecs(secondsPerDay);
        QList<EpgProgramme> inWindow;
        for (const XmlTvProgramme &read : programmes.value(key)) {
            const EpgProgramme &programme = read.programme;
            if (programme.start && programme.end && *programme.end > windowStart && *programme.start < windowEnd)
                inWindow.append(read.resolved());
        }
        if (inWindow.isEmpty())
            continue;
        std::stable_sort(inWindow.begin(), inWindow.end(),
            [](const EpgProgramme &a, const EpgProgramme &b) { return *a.start < *b.start; });
        if (inWindow.size() > maxProgrammesPerChannel)
            inWindow.resize(maxProgrammesPerChannel);
        total += inWindow.size();
        result.insert(channel->id, std::move(inWindow));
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
