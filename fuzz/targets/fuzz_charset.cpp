// Reply charsets: the rule over a Content-Type (the input's first line) and
// the body after it never fails, and the strict decoders agree with a second,
// plain definition of each charset: UTF-8 accepts exactly what round-trips
// through UTF-16, US-ASCII exactly the bytes below 0x80, and Latin-1
// everything, giving back the same bytes when encoded again.

#include "fuzz_support.h"
#include "platform/text_charset.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

using namespace korvu;

namespace {

std::optional<QByteArray> decoded(const QByteArray &body, charset::Charset charset)
{
    try {
        return charset::toUtf8(body, charset);
    } catch (const charset::DecodingError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = fuzz::bytesOf(data, size);
    const qsizetype lineEnd = body.indexOf('\n');
    charset::ofReply(QByteArrayView(body).first(lineEnd < 0 ? body.size() : lineEnd),
        QByteArrayView(body).sliced(lineEnd < 0 ? 0 : lineEnd + 1));

    // Without ConvertInitialBom the decoder drops a leading byte-order mark,
    // as the strict decoder does.
    QStringDecoder utf8Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString viaUtf16 = utf8Decoder.decode(body);
    const bool validUtf8 = !utf8Decoder.hasError();
    const auto utf8 = decoded(body, charset::Charset::Utf8);
    fuzz::require(utf8.has_value() == validUtf8, "UTF-8 accepted exactly when valid");
    if (utf8)
        fuzz::require(*utf8 == viaUtf16.toUtf8(), "valid UTF-8 passes unchanged but for a leading mark");

    const bool ascii
        = std::all_of(body.cbegin(), body.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const auto asciiText = decoded(body, charset::Charset::Ascii);
    fuzz::require(asciiText.has_value() == ascii, "US-ASCII accepted exactly when below 0x80");
    if (asciiText)
        fuzz::require(*asciiText == body, "ASCII is its own UTF-8");

    const auto latin1 = decoded(body, charset::Charset::Latin1);
    fuzz::require(latin1.has_value(), "every byte is Latin-1");
    fuzz::require(QString::fromUtf8(*latin1).toLatin1() == body, "Latin-1 round-trips");
    return 0;
}
