/*
 * Parses pieces on a worker thread while the caller reads the one before, passing them through two
 * slots used in turn. Two counters under one mutex say who may touch a slot: the worker raises
 * m_parsed when a piece is ready, and next() raises m_handedOut, which frees the piece given out
 * earlier. An error ends the worker and reaches the caller through next().
 */
#include "domain/xml_pieces_parser.h"

namespace korvu::xml_pieces {

namespace {

constexpr QByteArrayView pieceStart = "<piece>";
constexpr QByteArrayView pieceEnd = "</piece>";

} // namespace

// The vector of views is copied but not the text under them, so the document must outlive the
// parser. The thread starts in the body, once every member it uses is built.
PieceParser::PieceParser(const std::vector<QByteArrayView> &pieces, QByteArrayView document, Parse parse)
    : m_pieces(pieces)
    , m_document(document)
    , m_parse(std::move(parse))
{
    if (!m_pieces.empty())
        m_thread = std::thread([this] { parseAll(); });
}

PieceParser::~PieceParser()
{
    {
        // Setting the flag under the mutex keeps it from falling between the worker's check and
        // its sleep, where the wake-up would be lost and join() would hang.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

const ParsedPiece *PieceParser::next()
{
    std::unique_lock lock(m_mutex);
    if (m_handedOut == m_pieces.size())
        return nullptr;
    m_changed.wait(lock, [this] { return m_parsed > m_handedOut || m_error; });
    // Pieces parsed before the failing one are still handed out first; the error is thrown only
    // when its own piece is due.
    if (m_parsed == m_handedOut)
        std::rethrow_exception(m_error);
    const ParsedPiece *piece = &m_slots[m_handedOut % m_slots.size()];
    ++m_handedOut;
    lock.unlock();
    m_changed.notify_all(); // the piece before this one is free
    return piece;
}

void PieceParser::parseAll()
{
    for (std::size_t index = 0; index < m_pieces.size(); ++index) {
        {
            // Slot index % 2 holds piece index - 2, in use until the piece
            // after it has been handed out.
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this, index] { return m_stopping || index < 2 || m_handedOut >= index; });
            if (m_stopping)
                return;
        }
        // The slot is filled without the lock, since the wait above ensures the reader has left it
        // and next() does not give it out until m_parsed is raised.
        ParsedPiece &slot = m_slots[index % m_slots.size()];
        const QByteArrayView piece = m_pieces[index];
        std::exception_ptr error;
        try {
            slot.text.clear();
            slot.text.append(pieceStart.data(), std::size_t(pieceStart.size()));
            slot.text.append(piece.data(), std::size_t(piece.size()));
            slot.text.append(pieceEnd.data(), std::size_t(pieceEnd.size()));
            // The opening tag takes 7 bytes: a piece at document byte 100 gets 93, so byte 7 of
            // the text maps back to 100. For a piece near the start this can be negative.
            slot.documentAt = (piece.data() - m_document.data()) - pieceStart.size();
            m_parse(slot.xml, slot.text);
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            if (error)
                m_error = error;
            else
                ++m_parsed;
        }
        m_changed.notify_all();
        if (error)
            return;
    }
}

} // namespace korvu::xml_pieces
