#pragma once

#include "domain/json_text.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pugi {
class xml_node;
}

namespace korvu {

// One guide programme; start and end may be absent. Date-times built from
// numbers, zone-less texts and XMLTV digit dates are local (they hold the
// system zone's offset at their instant); ISO texts with "Z" or an offset
// stay UTC, so their clock fields read in UTC.
struct EpgProgramme
{
    QString title;
    QString description;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end; // exclusive

    // One programme of a provider's JSON guide listing.
    static EpgProgramme fromJson(const json::Object &object);
    // One <programme> element of an XMLTV document (texts are not Base64-decoded).
    static EpgProgramme fromXml(const pugi::xml_node &element);

    // A JSON date value: integers above 20000000000 are milliseconds, others
    // seconds (both local); other texts are read as ISO-8601. Null, "" and
    // unreadable texts give nothing. Throws std::out_of_range for a number
    // beyond the representable range.
    static std::optional<QDateTime> parseXtreamDate(const json::Value &value);
    // An XMLTV date ("20240501200000 +0200") as local time; other texts are
    // read as ISO-8601.
    static std::optional<QDateTime> parseXmlTvDate(const std::optional<QString> &text);
    // Panels send titles and descriptions either plain or Base64-encoded with
    // nothing to tell them apart: a text that is strictly valid Base64
    // (standard or URL-safe, padded) of strictly valid UTF-8 is decoded, any
    // other text is returned unchanged. Blank texts become "".
    static QString decodeMaybeBase64(const QString &text);

    bool operator==(const EpgProgramme &) const = default;
};

// The programmes of a provider's JSON guide answer (get_short_epg and the
// simple data table actions), in the answer's order; programmes without a
// title are dropped. Unknown shapes give an empty list.
QList<EpgProgramme> parseEpgListings(const json::Value &answer);

} // namespace korvu
