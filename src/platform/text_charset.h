#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <stdexcept>

// The character set of a text reply and its strict decoding. Replies are handed
// on as UTF-8 bytes so that the JSON and XML parsers can read them without a
// detour through UTF-16; a body that is already UTF-8 is only validated.
namespace korvu::charset {

enum class Charset { Utf8, Latin1, Ascii };

// The charset of a reply: the "charset" parameter of its Content-Type when it
// has one (UTF-8, also spelt "utf8", and US-ASCII by a registered name or alias,
// any letter case; Latin-1 for any other name); without it, UTF-8 for
// application/json, and for an XML type (text/xml, application/xml, +xml)
// what the document says of itself: a UTF-8 byte-order mark, else the
// encoding of its XML declaration, else UTF-8. Latin-1 for everything else,
// an absent header included.
Charset ofReply(QByteArrayView contentType, QByteArrayView body);

// Raised when a body holds bytes that its charset does not allow.
class DecodingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The body as UTF-8, decoded strictly: the first invalid byte throws
// DecodingError naming the charset and the byte's offset. A UTF-8 body's
// byte-order mark is dropped: the parsers after it want none.
QByteArray toUtf8(QByteArray body, Charset charset);

} // namespace korvu::charset
