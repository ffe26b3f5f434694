#include "domain/xml_pieces_parser.h"

namespace korvu::xml_pieces {

namespace {

constexpr QByteArrayView pieceStart = "<piece>";
constexpr QByteArrayView pieceEnd = "</piece>";

// Past this, more threads gain little: joining their readings, in order on
// one thread, becomes the longer part.
constexpr int mostPieceThreads = 8;

} // namespace

void parsePiece(ParsedPiece &parsed, QByteArrayView piece, QByteArrayView document, const Parse &parse)
{
    parsed.text.clear();
    parsed.text.append(pieceStart.data(), std::size_t(pieceStart.size()));
    parsed.text.append(piece.data(), std::size_t(piece.size()));
    parsed.text.append(pieceEnd.data(), std::size_t(pieceEnd.size()));
    parsed.documentAt = (piece.data() - document.data()) - pieceStart.size();
    parse(parsed.xml, parsed.text);
}

std::size_t pieceThreads()
{
    return usableProcessors(mostPieceThreads);
}

} // namespace korvu::xml_pieces
