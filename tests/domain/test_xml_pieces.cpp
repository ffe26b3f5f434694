/*
 * Checks a cutter that splits an XMLTV document into runs of whole elements and keeps the markup
 * around them apart. Each test drains a cutter through cutOf() and compares the copied result with
 * the bytes that went in: the pieces joined must give back the content, and the outline must hold
 * the rest. Where cutting is not possible, the full text must come back as the outline. The piece
 * sizes go down to one byte, to ask for cuts as often as the text allows.
 */
#include "domain/xml_pieces.h"

#include <QTest>
#include <pugixml.hpp>

using namespace korvu;

namespace {

const std::vector<QByteArrayView> wantedNames { "channel", "programme" };

struct Cut
{
    QList<QByteArray> pieces;
    bool whole = false;
    QByteArray outline;
};

// Drains the cutter before asking for isWhole() and outline(), so both are read in their final
// state. Each piece is a view and is copied, because the Cut outlives the cutter.
Cut cutOf(const QByteArray &text, qsizetype pieceBytes)
{
    xml_pieces::Cutter cutter(text, pieceBytes, wantedNames);
    Cut cut;
    while (const std::optional<QByteArrayView> piece = cutter.next())
        cut.pieces.append(piece->toByteArray());
    cut.whole = cutter.isWhole();
    cut.outline = cutter.outline();
    return cut;
}

// Takes its text by value: load_buffer_inplace writes into the buffer it parses, and data()
// detaches this copy from the caller's bytes.
bool parses(QByteArray text)
{
    pugi::xml_document xml;
    return bool(xml.load_buffer_inplace(text.data(), std::size_t(text.size())));
}

} // namespace

class TestXmlPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutsTheRootContentIntoWholeElements_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray programme = R"(<programme channel="a" start="1" stop="2"><title>T</title></programme>)";
        QTest::newRow("programmes") << programme.repeated(40);
        // The content is scanned in stretches side by side, each from its
        // first '<'; these start inside markup that holds '<' (a scan from
        // there would cut after each "<x/>"), or deeper than cuts are kept for.
        const QByteArray inMarkup = QByteArray("<x/> < ").repeated(60);
        QTest::newRow("markup holding '<'") << programme.repeated(3) + "<!-- " + inMarkup + " -->" + programme
                + "<![CDATA[" + inMarkup + "]]>" + programme + "<?pi " + inMarkup + "?>" + programme.repeated(3);
        QTest::newRow("nested deeper than kept")
            << "<a><b><c><d><e><f>" + programme.repeated(20) + "</f></e></d></c></b></a>" + programme.repeated(20);
        QTest::newRow("attributes holding '<' and '>'")
            << QByteArray(R"(<channel id="a" note='<x/> >'/>)").repeated(60) + programme.repeated(5);
    }

    // Whatever the piece size, the pieces follow each other through the
    // whole content, each a run of whole elements, and the outline is the rest.
    void cutsTheRootContentIntoWholeElements()
    {
        QFETCH(QByteArray, content);
        const QByteArray head = R"(<?xml version="1.0"?><!-- a < b --><tv source="x">)";
        const QByteArray tail = "</tv><!-- end -->";
        for (const qsizetype pieceBytes : { 1, 7, 64, 300 }) {
            const Cut cut = cutOf(head + content + tail, pieceBytes);
            QVERIFY(!cut.whole);
            QVERIFY(cut.pieces.size() > 1);
            QCOMPARE(cut.pieces.join(), content);
            // A piece can hold several elements side by side, so it gets a root of its own; a
            // piece ending inside an element would then meet a mismatched end tag.
            for (const QByteArray &piece : cut.pieces)
                QVERIFY2(parses("<piece>" + piece + "</piece>"), piece.constData());
            QCOMPARE(cut.outline, head + tail);
        }
    }

    void leavesWholeWhatItCannotCut_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray programmes
            = QByteArray(R"(<programme channel="a" start="1" stop="2"><title>T</title></programme>)").repeated(30);
        QTest::newRow("an element after the root") << "<tv>" + programmes + "</tv><tv/>";
        QTest::newRow("a root that is itself wanted") << "<programme>" + programmes + "</programme>";
        // The open comment swallows the root's closing tag, so the root has no end either.
        QTest::newRow("a comment that does not end") << "<tv>" + programmes + "<!-- " + programmes + "</tv>";
        QTest::newRow("a root that does not end") << "<tv>" + programmes;
    }

    void leavesWholeWhatItCannotCut()
    {
        QFETCH(QByteArray, text);
        for (const qsizetype pieceBytes : { 1, 64 }) {
            const Cut cut = cutOf(text, pieceBytes);
            QVERIFY(cut.whole);
            QCOMPARE(cut.outline, text);
        }
    }
};

QTEST_GUILESS_MAIN(TestXmlPieces)
#include "test_xml_pieces.moc"
