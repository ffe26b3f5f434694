#pragma once

#include <QByteArrayView>
#include <array>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

// The content pieces of a large XML document (see xml_pieces.h) parsed one
// ahead of their reading, on a thread of their own: while the caller reads
// the tree of one piece, the next piece is parsed, so that a document of a
// hundred megabytes takes about the longer of the two instead of their sum.
// At most two pieces' trees exist at a time.
namespace korvu::xml_pieces {

struct ParsedPiece
{
    // The piece inside an element of its own, parsed in place: the tree's
    // texts point into it. Kept from piece to piece, so that its memory is
    // not given back and faulted in again for each one.
    std::string text;
    // Where text's first byte would sit in the document (the piece's own
    // first byte is there after the opening tag).
    qsizetype documentAt = 0;
    pugi::xml_document xml;
};

class PieceParser
{
public:
    // Parses `text` in place into `xml`, or throws.
    using Parse = std::function<void(pugi::xml_document &xml, std::string &text)>;

    // Starts parsing `pieces` (views into `document`, in order) with `parse`,
    // each one wrapped in `<piece>` and `</piece>`.
    PieceParser(const std::vector<QByteArrayView> &pieces, QByteArrayView document, Parse parse);
    // Stops the parsing thread, waiting for the piece it is on.
    ~PieceParser();

    PieceParser(const PieceParser &) = delete;
    PieceParser &operator=(const PieceParser &) = delete;

    // The next piece in document order, valid until the next call; nullptr
    // after the last. Rethrows what `parse` threw for the piece.
    const ParsedPiece *next();

private:
    void parseAll();

    const std::vector<QByteArrayView> m_pieces;
    const QByteArrayView m_document;
    const Parse m_parse;
    std::array<ParsedPiece, 2> m_slots; // piece i in slot i % 2
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_parsed = 0; // pieces ready, in order
    std::size_t m_handedOut = 0; // pieces given by next(); the last one is in use
    std::exception_ptr m_error; // of piece m_parsed, which stops the parsing
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace korvu::xml_pieces
