#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// A large XML document cut into pieces that an XML parser can read one at a
// time, so that the element tree of the whole document never has to exist at
// once: for a guide of a hundred megabytes that tree is three times the text.
namespace korvu::xml_pieces {

struct Pieces
{
    // The document without the content of its root element: the prolog, the
    // root's start and end tags and what follows. Parsed as a document, it
    // checks everything outside the content.
    QByteArray outline;
    // The root's content in order, each piece a run of whole child elements
    // with the text around them, to be parsed as a fragment. The views point
    // into the text given to split().
    std::vector<QByteArrayView> content;
    // True when the document was not cut (it fits in one piece, its root is
    // itself one of the wanted elements, or its text does not scan): `outline` is then the
    // whole document and `content` is empty.
    bool whole = false;
};

// Cuts `text` into content pieces of about `pieceBytes` each; a text of at
// most `pieceBytes` comes back whole. A root element
// named like one of `wantedNames` is not cut, since its own attributes and
// children would be split apart. Never fails: malformed text comes back
// whole, for the parser to report.
Pieces split(QByteArrayView text, qsizetype pieceBytes, const std::vector<QByteArrayView> &wantedNames);

} // namespace korvu::xml_pieces
