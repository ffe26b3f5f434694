#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <stdexcept>

// The character set of a text reply and its strict decoding. Replies are handed
// on as UTF-8 bytes so that the JSON and XML parsers can read them without a
// detour through UTF-16; a body that is already UTF-8 is only validated.
namespace korvu::charset {

enum class Charset { Utf8, Latin1, Ascii };

// The charset a reply's Content-Type value calls for: its "charset" parameter
// when that names UTF-8, ISO-8859-1 or US-ASCII by a registered name or alias
// (any letter case); UTF-8 for application/json without the parameter; Latin-1
// for everything else, an absent header included.
Charset ofContentType(QByteArrayView contentType);

// Raised when a body holds bytes that its charset does not allow.
class DecodingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The body as UTF-8, decoded strictly: the first invalid byte throws
// DecodingError naming the charset and the byte's offset.
QByteArray toUtf8(QByteArray body, Charset charset);

} // namespace korvu::charset
