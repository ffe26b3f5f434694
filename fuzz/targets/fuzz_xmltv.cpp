// The provider's XMLTV guide, parsed in pieces as the application does: it
// must read exactly as the same document parsed whole (the same error, or
// the same channels and the same programmes for every channel). The first
// byte picks the piece size, so that cuts fall everywhere.

#include "domain/xmltv_guide.h"
#include "fuzz_support.h"

#include <optional>

using namespace korvu;

namespace {

std::optional<XmlTvGuide> parsed(const QByteArray &text, qsizetype pieceBytes)
{
    try {
        return XmlTvGuide::parse(text, pieceBytes);
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype pieceBytes = 1 + data[0];
    const QByteArray text = fuzz::bytesOf(data + 1, size - 1);
    const auto whole = parsed(text, text.size() + 1);
    const auto pieces = parsed(text, pieceBytes);
    fuzz::require(whole.has_value() == pieces.has_value(), "pieces and whole document agree on what is XML");
    if (!whole)
        return 0;
    fuzz::require(pieces->channelNames() == whole->channelNames(), "pieces give the whole document's channels");
    QList<LiveChannel> channels;
    qint64 id = 0;
    for (auto it = whole->channelNames().cbegin(); it != whole->channelNames().cend(); ++it) {
        LiveChannel channel;
        channel.id = ++id;
        channel.name = it.value();
        channel.epgChannelId = it.key();
        channel.catchupDays = 14;
        channels.append(channel);
    }
    const QDateTime now(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);
    const ChannelProgrammes fromPieces = pieces->programmesFor(channels, now);
    const ChannelProgrammes fromWhole = whole->programmesFor(channels, now);
    if (fromPieces != fromWhole) {
        for (const auto *result : { &fromWhole, &fromPieces }) {
            std::fprintf(stderr, result == &fromWhole ? "whole:\n" : "pieces:\n");
            for (auto it = result->cbegin(); it != result->cend(); ++it) {
                for (const EpgProgramme &programme : it.value())
                    std::fprintf(stderr, "  %lld %s [%s] %s %s\n", it.key(), qPrintable(programme.title),
                        qPrintable(programme.description),
                        qPrintable(programme.start ? programme.start->toString(Qt::ISODateWithMs) : QString()),
                        qPrintable(programme.end ? programme.end->toString(Qt::ISODateWithMs) : QString()));
            }
        }
    }
    fuzz::require(fromPieces == fromWhole, "pieces give the whole document's programmes");
    return 0;
}
