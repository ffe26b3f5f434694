#pragma once

#include "platform/ordered_work.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

// A large XML document cut into pieces that an XML parser can read one at a
// time, so that the element tree of the whole document never has to exist at
// once: for a guide of a hundred megabytes that tree is three times the text.
namespace korvu::xml_pieces {

// Cuts a document's root content into pieces of about `pieceBytes` each,
// handed out one at a time, so that each can be parsed while the rest is
// still being cut. A text of at most `pieceBytes` is not cut, nor is one
// whose root element is named like one of `wantedNames` (its own attributes
// and children would be split apart). Never fails: malformed text is left
// whole, for the parser to report, which may be found only once the content
// has been cut: then the pieces given so far are to be dropped.
//
// Scanning the markup of a hundred megabytes takes longer than parsing its
// pieces on several threads, so stretches of the content are scanned side
// by side, each from its first '<' as if a markup started there. The scan of
// the stretch before tells whether one did: a stretch whose first markup is
// not where the previous scan went on, one that starts deeper than the
// depths its scan kept cuts for, and everything after it are scanned again
// one markup after another from where the previous scan went on.
class Cutter
{
public:
    // The views given out point into `text`, which must outlive them.
    Cutter(QByteArrayView text, qsizetype pieceBytes, const std::vector<QByteArrayView> &wantedNames);

    // The next content piece in document order: a run of whole child
    // elements of the root with the text around them, to be parsed as a
    // fragment. Nothing once the content is all cut or the text is left whole.
    std::optional<QByteArrayView> next();

    // Whether the text is left whole: known from the start for a short text
    // or a root that is wanted, for malformed content once next() gave nothing.
    bool isWhole() const { return m_state == State::Whole; }

    // Once next() gave nothing: the document without the content of its root
    // element (the prolog, the root's start and end tags and what follows),
    // which parsed as a document checks everything outside the content; the
    // whole document when it is left whole.
    QByteArray outline() const;

    // The most pieces the text can be cut into.
    std::size_t mostPieces() const;

    // Depths below that of a stretch's first markup at which its scan keeps
    // cuts: a stretch of a guide starts in a programme's title at the deepest.
    static constexpr int keptDepths = 4;

    // What the scan of one stretch found, its depths counted from the depth
    // before its first markup.
    struct Stretch
    {
        std::size_t firstMarkup = 0; // the first '<' in or after the stretch
        // Where the scan went on past the stretch (the next '<' after the last
        // markup it scanned); npos at the end of the text or at a markup
        // that does not end.
        std::size_t next = 0;
        int depthAtEnd = 0;
        // Per depth 0, -1, ...: the ends of markups after which the scan was
        // at that depth, at least pieceBytes apart.
        std::array<std::vector<std::size_t>, keptDepths> cuts;
        // Per depth -1, -2, ...: the start of the markup that first took the
        // scan there.
        std::vector<std::size_t> firstFallTo;
    };

private:
    enum class State { Cutting, Cut, Whole };

    void scanStretch();
    void scanMarkup();
    void endContent(std::size_t contentEnd);
    void leaveWhole();

    std::string_view m_text;
    qsizetype m_pieceBytes = 0;
    State m_state = State::Whole;
    std::size_t m_contentStart = 0;
    std::size_t m_contentEnd = 0;
    std::size_t m_pieceStart = 0;
    std::deque<std::size_t> m_cuts; // ends of pieces found, not yet handed out
    std::size_t m_at = 0; // where the content is scanned from next
    int m_depth = 1; // there
    std::size_t m_stretchCount = 0;
    // The stretches' scans; none for a short text, nor once a scan cannot be
    // taken, and then the rest is scanned here.
    std::optional<OrderedWork<Stretch>> m_stretches;
};

} // namespace korvu::xml_pieces
