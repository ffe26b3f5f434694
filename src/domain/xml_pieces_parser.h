#pragma once

#include "platform/ordered_work.h"

#include <QByteArrayView>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The content pieces of a large XML document (see xml_pieces.h) parsed and
// read side by side on several threads, their readings handed out in
// document order: a document of a hundred megabytes then takes a fraction of
// one thread's time. A tree lives only while its piece is read, on the
// thread that parsed it, so at most one tree per thread exists at a time.
namespace korvu::xml_pieces {

struct ParsedPiece
{
    // The piece inside an element of its own, parsed in place: the tree's
    // texts point into it. Kept from piece to piece by its thread, so that
    // its memory is not given back and faulted in again for each one.
    std::string text;
    // Where text's first byte would sit in the document (the piece's own
    // first byte is there after the opening tag).
    qsizetype documentAt = 0;
    pugi::xml_document xml;
};

// Parses `text` in place into `xml`, or throws.
using Parse = std::function<void(pugi::xml_document &xml, std::string &text)>;

// Wraps `piece` (a view into `document`) in `<piece>` and `</piece>` into
// `parsed` and parses it with `parse`.
void parsePiece(ParsedPiece &parsed, QByteArrayView piece, QByteArrayView document, const Parse &parse);

// How many threads parse pieces: the processors this process may use, within
// a bound that keeps the trees' memory small beside the document's.
std::size_t pieceThreads();

template<typename Reading> class PieceReader
{
public:
    // What is kept of a parsed piece; called on the piece's thread.
    using Read = std::function<Reading(const ParsedPiece &piece)>;

    // Parses the pieces added (views into `document`, in document order, at
    // most `mostPieces`) with `parse` and reads their trees with `read`.
    PieceReader(QByteArrayView document, std::size_t mostPieces, Parse parse, Read read)
        : m_pieces(mostPieces)
        , m_parsed(pieceThreads())
        , m_work(m_parsed.size(), 2 * m_parsed.size(),
              [this, document, parse = std::move(parse), read = std::move(read)](
                  std::size_t index, std::size_t worker) {
                  ParsedPiece &parsed = m_parsed[worker];
                  parsePiece(parsed, m_pieces[index], document, parse);
                  return read(parsed);
              })
    {
    }

    // Queues the next piece; its parse may start at once.
    void add(QByteArrayView piece)
    {
        if (m_added == m_pieces.size())
            throw std::logic_error("more pieces than announced");
        m_pieces[m_added] = piece;
        m_work.release(++m_added);
    }

    // No piece follows those added.
    void close() { m_work.close(); }

    // The reading of the next piece in document order, waiting for it;
    // nothing after the last once closed. Rethrows what `parse` or `read`
    // threw for the piece.
    std::optional<Reading> next() { return m_work.next(); }

private:
    // Sized once: the threads read pieces while later ones are added.
    std::vector<QByteArrayView> m_pieces;
    std::size_t m_added = 0;
    std::vector<ParsedPiece> m_parsed; // one per thread
    OrderedWork<Reading> m_work;
};

} // namespace korvu::xml_pieces
