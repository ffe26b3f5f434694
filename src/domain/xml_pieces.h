#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <string_view>
#include <vector>

// A large XML document cut into pieces that an XML parser can read one at a
// time, so that the element tree of the whole document never has to exist at
// once: for a guide of a hundred megabytes that tree is three times the text.
namespace korvu::xml_pieces {

// Cuts a document's root content into pieces of about `pieceBytes` each,
// one at a time, so that each can be parsed while the rest is still being
// cut. A text of at most `pieceBytes` is not cut, nor is one whose root
// element is named like one of `wantedNames` (its own attributes and
// children would be split apart). Never fails: malformed text is left whole,
// for the parser to report, which may be found only once the content has
// been cut: then the pieces given so far are to be dropped.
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

private:
    enum class State { Cutting, Cut, Whole };

    std::optional<QByteArrayView> endContent(std::size_t contentEnd);

    std::string_view m_text;
    qsizetype m_pieceBytes = 0;
    State m_state = State::Whole;
    std::size_t m_contentStart = 0;
    std::size_t m_contentEnd = 0;
    std::size_t m_pieceStart = 0;
    std::size_t m_at = 0; // where the content is scanned from next
    int m_depth = 1;
};

} // namespace korvu::xml_pieces
