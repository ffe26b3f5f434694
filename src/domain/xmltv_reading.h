#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// Reading the texts and dates of XMLTV elements without going through UTF-16:
// a guide document has hundreds of thousands of them and keeps few.
namespace korvu::xmltv_reading {

// The node after `node` in document order without leaving `top`; a null node
// after the last one.
pugi::xml_node nextWithin(pugi::xml_node node, const pugi::xml_node &top);

// All text inside an element, CDATA included, trimmed as QString::trimmed
// would, in UTF-8. Nearly always the element holds one text node whose
// blanks are ASCII: the view then points into the parsed text itself, and
// only other texts are put together in `scratch`, which the view may point
// into.
std::string_view elementText(const pugi::xml_node &element, std::string &scratch);

// The text of the first `name` child whose text is not blank; "" when none.
std::string_view firstNonBlankChildText(const pugi::xml_node &element, const char *name, std::string &scratch);

// An XMLTV date as an instant, and whether it is handed out in UTC (an
// ISO-8601 text with a zone) rather than in local time.
struct Instant
{
    qint64 msecs = 0;
    bool utc = false;

    QDateTime toDateTime() const;
};

// "YYYYMMDDhhmmss" with an optional "+hhmm"/"-hhmm" offset (none: UTC), or
// else an ISO-8601 date-time; nothing for blank or unreadable text.
std::optional<Instant> readDate(std::string_view text);

} // namespace korvu::xmltv_reading
