/*
 * Checks the two steps that turn a reply body into UTF-8. ofReply chooses a Charset from the
 * content type and, for XML, from the start of the body; toUtf8 then converts the body from that
 * charset or throws a DecodingError that names the first bad byte and its offset. Both tests are
 * tables, and the rows of the first one together fix which source wins when several disagree.
 */
#include "platform/text_charset.h"

#include <QTest>

using korvu::charset::Charset;

class TextCharsetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ofReply_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Charset>("expected");
        // Both bodies end in the same letter, "à", which is C3 A0 in UTF-8 and E0 in Latin-1. The
        // second declaration uses single quotes and blanks around the equals sign, which have to
        // be accepted too.
        const QByteArray declaredUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><tv>Citt\xc3\xa0</tv>");
        const QByteArray declaredLatin1("<?xml version='1.0' encoding = 'ISO-8859-1' ?><tv>Citt\xe0</tv>");

        QTest::newRow("json without charset") << QByteArray("application/json") << QByteArray() << Charset::Utf8;
        QTest::newRow("json, upper case type") << QByteArray("Application/JSON ") << QByteArray() << Charset::Utf8;
        // An explicit parameter beats the UTF-8 default that JSON has without one.
        QTest::newRow("json declaring Latin-1")
            << QByteArray("application/json; charset=ISO-8859-1") << QByteArray() << Charset::Latin1;
        QTest::newRow("utf-8 alias, quoted")
            << QByteArray("text/html;charset=\"csUTF8\"") << QByteArray() << Charset::Utf8;
        QTest::newRow("ascii alias, any case")
            << QByteArray("text/plain; Charset=ANSI_X3.4-1968") << QByteArray() << Charset::Ascii;
        QTest::newRow("charset after another parameter")
            << QByteArray("application/json; q=1; charset=us-ascii") << QByteArray() << Charset::Ascii;
        QTest::newRow("common utf8 misspelling")
            << QByteArray("application/json; charset=utf8") << QByteArray() << Charset::Utf8;
        // An unsupported name falls back to Latin-1, even for JSON, where leaving the charset out
        // would have meant UTF-8.
        QTest::newRow("charset we do not decode")
            << QByteArray("application/json; charset=windows-1252") << QByteArray() << Charset::Latin1;
        QTest::newRow("text without charset") << QByteArray("text/plain") << QByteArray() << Charset::Latin1;
        QTest::newRow("no content type") << QByteArray() << QByteArray() << Charset::Latin1;
        QTest::newRow("xml declaring UTF-8") << QByteArray("text/xml") << declaredUtf8 << Charset::Utf8;
        QTest::newRow("application/xml declaring UTF-8")
            << QByteArray("application/xml") << declaredUtf8 << Charset::Utf8;
        QTest::newRow("xml declaring Latin-1") << QByteArray("text/xml") << declaredLatin1 << Charset::Latin1;
        QTest::newRow("xml without declaration") << QByteArray("text/xml") << QByteArray("<tv/>") << Charset::Utf8;
        QTest::newRow("xml declaration without encoding")
            << QByteArray("application/rss+xml") << QByteArray("<?xml version=\"1.0\"?><tv/>") << Charset::Utf8;
        // The byte-order mark outranks the "latin1" that the declaration claims.
        QTest::newRow("xml with a byte-order mark")
            << QByteArray("text/xml") << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"latin1\"?>")
            << Charset::Utf8;
        // The content type outranks the declaration in the body, which says UTF-8 here.
        QTest::newRow("xml charset parameter wins")
            << QByteArray("text/xml; charset=iso-8859-1") << declaredUtf8 << Charset::Latin1;
    }

    void ofReply()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(Charset, expected);
        QCOMPARE(korvu::charset::ofReply(contentType, body), expected);
    }

    void toUtf8_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Charset>("charset");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("error");

        // Holds sequences of two, three and four bytes after a run of ASCII; valid input must come
        // back byte for byte.
        const QByteArray multiByte("long ascii run \xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xba end");
        QTest::newRow("valid UTF-8") << multiByte << Charset::Utf8 << multiByte << QString();
        QTest::newRow("UTF-8 byte-order mark dropped")
            << QByteArray("\xef\xbb\xbf[{\"a\":1}]") << Charset::Utf8 << QByteArray("[{\"a\":1}]") << QString();
        // Each byte above 7F grows to two: E9 becomes C3 A9 and FF becomes C3 BF.
        QTest::newRow("Latin-1 to UTF-8")
            << QByteArray("caf\xe9 \xff") << Charset::Latin1 << QByteArray("caf\xc3\xa9 \xc3\xbf") << QString();
        QTest::newRow("ASCII") << QByteArray("{\"a\":1}") << Charset::Ascii << QByteArray("{\"a\":1}") << QString();
        // "0123456789caf" takes up offsets 0 to 12, so the bad byte is at 13.
        QTest::newRow("Latin-1 bytes as UTF-8") << QByteArray("0123456789caf\xe9") << Charset::Utf8 << QByteArray()
                                                << "Invalid UTF-8 byte 0xE9 at offset 13";
        QTest::newRow("Latin-1 byte after a long ASCII run")
            << QByteArray(70, 'a') + "\xe9" << Charset::Utf8 << QByteArray() << "Invalid UTF-8 byte 0xE9 at offset 70";
        // C0 AF would spell "/" in two bytes where one is enough. Such forms are refused at their
        // lead byte.
        QTest::newRow("overlong form") << QByteArray("a\xc0\xaf") << Charset::Utf8 << QByteArray()
                                       << "Invalid UTF-8 byte 0xC0 at offset 1";
        // These bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << Charset::Utf8 << QByteArray()
                                   << "Invalid UTF-8 byte 0xED at offset 0";
        // This would be U+110000, one past the last code point.
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << Charset::Utf8 << QByteArray()
                                        << "Invalid UTF-8 byte 0xF4 at offset 0";
        // The offset is that of the lead byte of the unfinished sequence, not the end of the body.
        QTest::newRow("cut sequence at end")
            << QByteArray("ab\xe2\x82") << Charset::Utf8 << QByteArray() << "Invalid UTF-8 byte 0xE2 at offset 2";
        QTest::newRow("lone continuation")
            << QByteArray("ab\x80") << Charset::Utf8 << QByteArray() << "Invalid UTF-8 byte 0x80 at offset 2";
        QTest::newRow("8-bit byte as ASCII")
            << QByteArray("abc\xe9") << Charset::Ascii << QByteArray() << "Invalid US-ASCII byte 0xE9 at offset 3";
    }

    void toUtf8()
    {
        QFETCH(QByteArray, body);
        QFETCH(Charset, charset);
        QFETCH(QByteArray, expected);
        QFETCH(QString, error);
        // An empty error column means that decoding must succeed. If such a row throws, the
        // comparison in the handler fails and shows the unexpected text.
        try {
            const QByteArray decoded = korvu::charset::toUtf8(body, charset);
            QVERIFY2(error.isEmpty(), "decoding should have failed");
            QCOMPARE(decoded, expected);
        } catch (const korvu::charset::DecodingError &failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), error);
        }
    }
};

QTEST_GUILESS_MAIN(TextCharsetTest)
#include "test_text_charset.moc"
