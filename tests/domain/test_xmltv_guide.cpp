/*
 * Checks the reading of XMLTV guides, from raw text to the programmes of each live channel, and
 * the cache that keeps documents and parsed guides. The parsing tests build a document, parse it
 * and call programmesFor() with live channels and the fixed instant now; that call maps channels
 * to guide keys, picks the programmes in the window and logs counts that some tests expect word
 * for word. Several tests repeat the parse with other piece sizes, which must not change the
 * outcome. The cache is shared by the whole process and is emptied before each test.
 */
#include "domain/xmltv_guide.h"
#include "domain/xmltv_guide_cache.h"

#include <QLoggingCategory>
#include <QTest>
#include <ctime>
#include <pugixml.hpp>

using namespace korvu;

namespace {

// The instant the windows are measured from. It is fixed, so dates written out in the documents,
// such as 2024-05-19 12:00 UTC, one day earlier, stay inside them.
const QDateTime now(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);

QString xmlTvTime(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(" +0000");
}

// The title goes in unescaped, so callers must pass valid XML text. One arg() call fills in all
// four values, so a place marker inside a title is not replaced in turn.
QString programmeXml(const QString &channel, const QString &title, const QDateTime &start, qint64 seconds)
{
    return QStringLiteral(R"(<programme channel="%1" start="%2" stop="%3"><title>%4</title></programme>)")
        .arg(channel, xmlTvTime(start), xmlTvTime(start.addSecs(seconds)), title);
}

QByteArray document(const QString &body)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><tv>%1</tv>)").arg(body).toUtf8();
}

LiveChannel liveChannel(qint64 id, const QString &name, const QString &epgId = {}, qint64 catchupDays = 0)
{
    LiveChannel channel;
    channel.id = id;
    channel.name = name;
    channel.epgChannelId = epgId;
    channel.catchupDays = catchupDays;
    return channel;
}

QStringList titlesOf(const QList<EpgProgramme> &programmes)
{
    QStringList titles;
    for (const auto &programme : programmes)
        titles.append(programme.title);
    return titles;
}

// Seven channels, six of them usable: the one with a blank id is dropped. Two share a name once
// the barred prefix is removed, and the nested one has no name, so its id has to serve as one.
const QByteArray matchingDocument = document(QStringLiteral(R"(
  <channel id="NewsOne.HD"><display-name>News One</display-name></channel>
  <channel id="101"><display-name></display-name><display-name>Cento Uno</display-name></channel>
  <channel id="news1a"><display-name>NEWS 1</display-name></channel>
  <channel id="sport.a"><display-name>Sport 5</display-name></channel>
  <channel id="sport.b"><display-name>|IT| Sport 5</display-name></channel>
  <channel id=" "><display-name>Blank</display-name></channel>
  <group><channel id="Nested"/></group>)"));

} // namespace

// Tests that expect a log line announce it with ignoreMessage() before the call; Qt Test fails a
// test whose announced line never arrives. Others turn info lines off through the filter rules and
// reset them afterwards, as those rules are global.
class TestXmlTvGuide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rome is two hours ahead of UTC on the May dates used here, and the expected wall-clock times
    // count on it. tzset() makes the C library take up the changed variable, which has to happen
    // before the tests convert times.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Rome");
        tzset();
    }

    // Qt Test calls this before each test function and each data row, so no guide or document in
    // the shared cache passes from one to the next.
    void init() { XmlTvGuideCache::shared().clear(); }

    void parsesXmlTvDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("epochMs"); // -1: absent

        // 20:00 at +0200 is 18:00 UTC; the same digits without an offset are 20:00 UTC, which is
        // 7,200,000 ms later.
        QTest::newRow("positive offset") << "20240501200000 +0200" << 1714586400000LL;
        QTest::newRow("no offset is UTC") << "20240501200000" << 1714593600000LL;
        QTest::newRow("offset without blank") << "20240501200000+0200" << 1714586400000LL;
        QTest::newRow("negative offset with minutes") << "20240501200000 -0130" << 1714599000000LL;
        QTest::newRow("padded, trailing words ignored") << "  20240501200000 +0200 CEST" << 1714586400000LL;
        QTest::newRow("short offset ignored") << "20240501200000 +02" << 1714593600000LL;
        QTest::newRow("without seconds, offset") << "202405012000 +0200" << 1714586400000LL;
        QTest::newRow("without seconds, no offset") << "202405012000" << 1714593600000LL;
        QTest::newRow("without seconds, padded") << " 202405012030+0200" << 1714588200000LL;
        // In the compact form a date has twelve or fourteen digits. Thirteen are refused rather
        // than read as twelve with one left over, which would give a wrong time.
        QTest::newRow("thirteen digits") << "2024050120000 +0200" << -1LL;
        QTest::newRow("iso fallback") << "2024-05-01T20:00:00Z" << 1714593600000LL;
        QTest::newRow("empty") << "" << -1LL;
        QTest::newRow("garbage") << "tonight" << -1LL;
    }

    void parsesXmlTvDates()
    {
        QFETCH(QString, text);
        QFETCH(qint64, epochMs);
        const auto date = EpgProgramme::parseXmlTvDate(text);
        QCOMPARE(date ? date->toMSecsSinceEpoch() : -1, epochMs);
        // Dates in the compact form come back in local time, whatever offset they were written
        // with. The ISO row, the one holding a Z, is left out because it keeps its own zone.
        if (date && !text.contains(u'Z'))
            QCOMPARE(date->timeSpec(), Qt::LocalTime);
        QVERIFY(!EpgProgramme::parseXmlTvDate(std::nullopt));
    }

    void normalisesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normalised");

        // The accented letter is removed, not turned into a plain one: "Città TV" loses its à and
        // its blank, and "citt" plus "tv" gives "citttv".
        QTest::newRow("accent and blank dropped") << QString::fromUtf8("Città TV") << "citttv";
        QTest::newRow("barred prefix") << "|IT| Sport 5"
                                       << "sport5";
        QTest::newRow("plain") << "Sport 5"
                               << "sport5";
        QTest::newRow("bracketed suffix") << "News 1 [HD]"
                                          << "news1";
        QTest::newRow("punctuation only") << "[x] -- |y|"
                                          << "";
    }

    void normalisesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, normalised);
        QCOMPARE(normalizeGuideName(name), normalised);
    }

    void resolvesChannels_data()
    {
        QTest::addColumn<LiveChannel>("channel");
        QTest::addColumn<QString>("key");

        // A channel can be found by guide id, stream id or normalised name. The resulting key is
        // the document's id, trimmed and in lower case; an empty key means no match.
        QTest::newRow("epg id, case and blanks ignored") << liveChannel(1, "x", "NewsOne.HD ") << "newsone.hd";
        QTest::newRow("stream id") << liveChannel(101, "x") << "101";
        // No channel of the document has the id "zzz", so the name decides: without its bracketed
        // part it becomes "news1", as does the display name "NEWS 1" of news1a.
        QTest::newRow("unknown epg id falls to name") << liveChannel(2, "News 1 [HD]", "zzz") << "news1a";
        // Both sport.a and sport.b normalise to "sport5"; with two candidates, picking one could
        // show the wrong guide, so neither is taken.
        QTest::newRow("ambiguous name matches nothing") << liveChannel(3, "Sport 5") << "";
        QTest::newRow("nested channel, id as name") << liveChannel(4, "NESTED") << "nested";
        QTest::newRow("nothing") << liveChannel(5, "Other") << "";
    }

    void resolvesChannels()
    {
        QFETCH(LiveChannel, channel);
        QFETCH(QString, key);
        const XmlTvGuide guide = XmlTvGuide::parse(matchingDocument);
        QCOMPARE(guide.channelNames().size(), 6);
        QCOMPARE(guide.channelNames().value(QStringLiteral("101")), QStringLiteral("Cento Uno"));
        QCOMPARE(resolveXmlTvKey(channel, guide.channelNames(), guide.nameIndex()), key);
    }

    // Two of the five programmes survive: those without a stop time, with a blank title or without
    // a channel are dropped. The channel written " A " still matches "a".
    void readsProgrammeElements()
    {
        const QByteArray text = document(QStringLiteral(R"(<channel id="a"/>
          <programme channel=" A " start="20240501200000 +0200" stop="20240501210000 +0200">
            <title> </title><title> Tg <![CDATA[Sera]]> <b>ed.</b> </title><desc>Notizie</desc><icon src="x"/>
          </programme>
          <programme channel="a" start="20240501210000 +0200"><title>Senza fine</title></programme>
          <programme channel="a" start="20240501210000" stop="2024-05-01T22:00:00Z"><title>Ora &amp; poi</title></programme>
          <programme channel="a" start="20240501220000" stop="20240501230000"><title>  </title></programme>
          <programme start="20240501210000 +0200" stop="20240501220000 +0200"><title>Senza canale</title></programme>)"));
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv channelNames=1 mapped=1");
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv programmes=2");
        // The archive of thirty days is needed here: the programmes are almost nineteen days
        // before now, beyond the seven days a channel gets at least.
        const QList<EpgProgramme> programmes
            = XmlTvGuide::parse(text).programmesFor({ liveChannel(1, "x", "a", 30) }, now).value(1);
        // The title's parts are joined in order and trimmed as a whole, so the blank between the
        // CDATA section and the bold part stays. The blank first title is skipped.
        QCOMPARE(titlesOf(programmes), (QStringList { "Tg Sera ed.", "Ora & poi" }));
        QCOMPARE(programmes.at(0).description, QStringLiteral("Notizie"));
        QCOMPARE(programmes.at(0).start->toMSecsSinceEpoch(), 1714586400000LL);
        QCOMPARE(programmes.at(0).end->toMSecsSinceEpoch(), 1714590000000LL);
        QCOMPARE(programmes.at(0).start->time(), QTime(20, 0)); // local
        QCOMPARE(programmes.at(1).description, QString());
        QCOMPARE(programmes.at(1).start->time(), QTime(23, 0)); // 21:00 UTC
        QCOMPARE(programmes.at(1).end->time(), QTime(22, 0)); // an ISO date with a zone stays UTC

        // One element read alone gives the same programme.
        pugi::xml_document xml;
        // parse_ws_pcdata keeps text nodes made of blanks alone, which pugixml drops by default.
        // Without it the blank before "ed." would be missing and the title would differ from the
        // one read above.
        QVERIFY(
            xml.load_buffer(text.constData(), std::size_t(text.size()), pugi::parse_default | pugi::parse_ws_pcdata));
        QCOMPARE(EpgProgramme::fromXml(xml.child("tv").child("programme")), programmes.at(0));
    }

    void readsTextsInEveryForm_data()
    {
        QTest::addColumn<QString>("text"); // as written inside <title> and <desc>
        QTest::addColumn<QString>("read");

        QTest::newRow("plain") << QStringLiteral("Tg Uno") << QStringLiteral("Tg Uno");
        QTest::newRow("blanks around") << QStringLiteral(" \n Tg Uno\t ") << QStringLiteral("Tg Uno");
        QTest::newRow("non-ASCII letters") << QStringLiteral("Città ünd €") << QStringLiteral("Città ünd €");
        QTest::newRow("non-ASCII blanks around") << QStringLiteral("\u00a0Tg\u2003") << QStringLiteral("Tg");
        QTest::newRow("entity") << QStringLiteral("Ora &amp; poi") << QStringLiteral("Ora & poi");
        QTest::newRow("character reference") << QStringLiteral("&#67;ittà") << QStringLiteral("Città");
        QTest::newRow("CDATA") << QStringLiteral("<![CDATA[a < b]]>") << QStringLiteral("a < b");
        QTest::newRow("mixed parts") << QStringLiteral(" Tg <![CDATA[Sera]]> <b>ed.</b> ")
                                     << QStringLiteral("Tg Sera ed.");
        QTest::newRow("line ends") << QStringLiteral("Uno\r\nDue\rTre") << QStringLiteral("Uno\nDue\nTre");
    }

    // Texts written as they read are taken from the document itself, the
    // others from copies: either way, cut or whole, the same texts come out,
    // and they stay so when the caller's text changes afterwards.
    void readsTextsInEveryForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const QByteArray xml = document(
            QStringLiteral(R"(<channel id="a"/><programme channel="a" start="20240519120000" stop="20240519130000">)"
                           R"(<title>%1</title><desc>%1</desc></programme>%2)")
                .arg(text, programmeXml("a", "Dopo", now.addSecs(3600), 3600)));
        const QList<LiveChannel> channels { liveChannel(1, "x", "a") };
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        for (const qsizetype pieceBytes : { qsizetype(1), XmlTvGuide::defaultPieceBytes }) {
            QByteArray changed = xml;
            const XmlTvGuide guide = XmlTvGuide::parse(changed, pieceBytes);
            changed.fill('x');
            const QList<EpgProgramme> programmes = guide.programmesFor(channels, now).value(1);
            QCOMPARE(titlesOf(programmes), (QStringList { read, QStringLiteral("Dopo") }));
            QCOMPARE(programmes.at(0).description, read);
        }
        QLoggingCategory::setFilterRules(QString());
    }

    void readsDocumentsInPieces_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("titles"); // of channels "one" and "two"

        // Here '>' stands in a comment of the document type and in an attribute, and wanted names
        // stand in a comment, a CDATA section and a processing instruction; none of these may end
        // a tag or add an element. "Due" comes first in the document but last in the list, because
        // channel two's titles follow channel one's.
        QTest::newRow("prolog, comments, CDATA and text between channels") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE tv SYSTEM "xmltv.dtd" [ <!ELEMENT tv ANY> <!-- a > b --> ]>
<!-- guide --><tv a="x > y"> text <!-- <programme> --> <![CDATA[ <channel id="no"> ]]> &amp;
<channel id="one"><display-name>Uno</display-name></channel><?pi <channel?>
<group><channel id='two'/><programme channel="two" start="20240519120000" stop="20240519130000"><title>Due</title></programme></group>
<programme channel="one" start="20240519120000" stop="20240519130000"><title>Primo</title></programme>
<programme channel="one" start="20240519130000" stop="20240519140000"><title>Sec<![CDATA[ondo]]></title></programme>
</tv>
<!-- end -->)") << QStringList { "Primo", "Secondo", "Due" };
        QTest::newRow("an empty root") << QByteArray("<tv/>") << QStringList();
        // The parser also reads elements after the root; they come last.
        QTest::newRow("an element after the root") << QByteArray(
            R"(<tv><channel id="one"/><programme channel="one" start="20240519120000" stop="20240519130000">)"
            R"(<title>Primo</title></programme></tv><!-- x --><tv><programme channel="one" )"
            R"(start="20240519120000" stop="20240519130000"><title>Dopo</title></programme></tv>)")
                                                   << QStringList { "Primo", "Dopo" };
        // The document type ends where the parser ends it, whatever brackets
        // its comments hold; a ']>' later in the root does not end it there.
        QTest::newRow("a bracket in a comment of the document type") << QByteArray(
            R"(<!DOCTYPE tv [ <!-- [ --> ]><tv><channel id="one"/><programme channel="one" start="20240519120000" )"
            R"(stop="20240519130000"><title>Primo</title></programme><?pi ]><x>?><programme channel="one" )"
            R"(start="20240519130000" stop="20240519140000"><title>Secondo</title></programme></tv>)")
                                                                     << QStringList { "Primo", "Secondo" };
        // The content is scanned in stretches side by side, each from its
        // first '<': here many of them fall inside markup that holds '<'
        // (a comment, a CDATA section, a processing instruction), or start
        // deeper than the scan keeps cuts for.
        // A scan that started inside one would cut after each "<x/>".
        const QString inMarkup = QString::fromUtf8(QByteArray("<x/> < ").repeated(40));
        QTest::newRow("stretches starting inside markup")
            << document(QStringLiteral(R"(<channel id="one"/>%1<!-- %2 -->%3<?pi %2?>)"
                                       R"(<programme channel="one" start="%4" stop="%5"><title><![CDATA[%2]]>Terzo)"
                                       R"(</title></programme>)")
                            .arg(programmeXml("one", "Primo", now, 3600), inMarkup,
                                programmeXml("one", "Secondo", now.addSecs(3600), 3600), xmlTvTime(now.addSecs(7200)),
                                xmlTvTime(now.addSecs(10800))))
            << QStringList { "Primo", "Secondo", inMarkup + QStringLiteral("Terzo") };
        // Six nested elements under the root hold eight programmes of channel one; eight of
        // channel two follow directly under the root. Their starts, from now to seven hours later,
        // keep them all inside the window.
        QString deep;
        QString shallow;
        QStringList deepTitles;
        QStringList shallowTitles;
        for (int hour = 0; hour < 8; ++hour) {
            deepTitles << QStringLiteral("Primo %1").arg(hour);
            shallowTitles << QStringLiteral("Secondo %1").arg(hour);
            deep += programmeXml("one", deepTitles.last(), now.addSecs(hour * 3600), 3600);
            shallow += programmeXml("two", shallowTitles.last(), now.addSecs(hour * 3600), 3600);
        }
        QTest::newRow("programmes deeper than the cuts kept") << document(
            QStringLiteral(R"(<channel id="one"/><channel id="two"/><a><b><c><d><e><f>%1</f></e></d></c></b></a>%2)")
                .arg(deep, shallow)) << deepTitles + shallowTitles;
    }

    // Cut into pieces of any size, a document reads as it does whole.
    void readsDocumentsInPieces()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, titles);
        const QList<LiveChannel> channels { liveChannel(1, "x", "one"), liveChannel(2, "x", "two") };
        // A piece size above the length of the text leaves nothing to cut, so this reading is the
        // reference for the cut ones. It is itself checked against the expected titles, or both
        // could be wrong in the same way.
        const XmlTvGuide whole = XmlTvGuide::parse(text, text.size() + 1);
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        const ChannelProgrammes expected = whole.programmesFor(channels, now);
        QCOMPARE(titlesOf(expected.value(1)) + titlesOf(expected.value(2)), titles);
        for (const qsizetype pieceBytes : { 1, 40, 200 }) {
            const XmlTvGuide pieces = XmlTvGuide::parse(text, pieceBytes);
            // Names are compared too, since a channel and its programmes can end up in different
            // pieces.
            QCOMPARE(pieces.channelNames(), whole.channelNames());
            QCOMPARE(pieces.programmesFor(channels, now), expected);
        }
        QLoggingCategory::setFilterRules(QString());
    }

    // The window reaches back as many days as the archive keeps, but at least seven, and forward
    // one day. With 14 days, 13 days ago is in and 15 days ago is out; with three days, six days
    // ago is still in and eight days ago is out. Ahead, 23 hours is in, while 25 hours and two
    // days are out.
    void selectsTheWindow()
    {
        const QString body = programmeXml("long", "L-15d", now.addDays(-15), 3600)
            + programmeXml("long", "L-13d", now.addDays(-13), 3600) + programmeXml("long", "L+2d", now.addDays(2), 3600)
            + programmeXml("short", "S+23h", now.addSecs(23 * 3600), 3600)
            + programmeXml("short", "S-8d", now.addDays(-8), 3600)
            + programmeXml("short", "S-6d", now.addDays(-6), 3600)
            + programmeXml("short", "S-ends-at-window-start", now.addDays(-7).addSecs(-3600), 3600)
            + programmeXml("short", "S+25h", now.addSecs(25 * 3600), 3600)
            + QStringLiteral(R"(<channel id="long"/><channel id="short"/><channel id="idle"/>)");
        const XmlTvGuide guide = XmlTvGuide::parse(document(body));
        const QList<LiveChannel> channels = { liveChannel(1, "x", "long", 14), liveChannel(2, "x", "short", 3),
            liveChannel(3, "x", "idle"), liveChannel(4, "Unknown") };

        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv channelNames=3 mapped=3");
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv programmes=3");
        const ChannelProgrammes result = guide.programmesFor(channels, now);
        QCOMPARE(titlesOf(result.value(1)), (QStringList { "L-13d" }));
        // A programme ending exactly at the start of the window is out. The order is by start
        // time: S-6d stands after S+23h in the document and comes before it here.
        QCOMPARE(titlesOf(result.value(2)), (QStringList { "S-6d", "S+23h" }));
        // Channel 3 counts among the three mapped ones but has no programmes; channel 4 matches
        // nothing. Neither gets an entry, not even an empty list.
        QVERIFY(!result.contains(3));
        QVERIFY(!result.contains(4));
    }

    // A provider's absurd archive length keeps the channel's guide.
    void hugeArchiveKeepsTheGuide()
    {
        const XmlTvGuide guide = XmlTvGuide::parse(document(programmeXml("long", "L-20d", now.addDays(-20), 3600)
            + programmeXml("long", "L-1h", now.addSecs(-3600), 600) + QStringLiteral(R"(<channel id="long"/>)")));
        // The number is the largest a signed 64-bit integer holds, so turning it into seconds by
        // multiplying with 86,400 would overflow. It comes in through fromJson(), as a provider's
        // value does.
        const LiveChannel channel = LiveChannel::fromJson(
            json::parse(R"({"stream_id":1,"epg_channel_id":"long","tv_archive_duration":9223372036854775807})")
                .as_object());
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        const ChannelProgrammes result = guide.programmesFor({ channel }, now);
        QLoggingCategory::setFilterRules(QString());
        // Twenty days ago lies beyond the least window of seven, so its title shows that the huge
        // value still widens the window.
        QCOMPARE(titlesOf(result.value(1)), (QStringList { "L-20d", "L-1h" }));
    }

    void capsAtTheEarliest240()
    {
        QString body = QStringLiteral(R"(<channel id="busy"/>)");
        // Written latest first, so a cap applied in document order would keep 299 down to 60. The
        // 300 programmes of ten minutes span fifty hours from six days ago, all inside the window,
        // so only the cap removes any.
        for (int i = 299; i >= 0; --i)
            body += programmeXml("busy", QString::number(i), now.addDays(-6).addSecs(i * 600), 600);
        const XmlTvGuide guide = XmlTvGuide::parse(document(body));
        // Two channels lead to the same guide key, one by name and one by a guide id in capitals.
        // Each gets its own 240 programmes, hence 480 in the next line.
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv channelNames=1 mapped=2");
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv programmes=480");
        const auto result = guide.programmesFor({ liveChannel(1, "busy"), liveChannel(2, "x", "BUSY") }, now);
        const auto titles = titlesOf(result.value(1));
        QCOMPARE(titles.size(), 240);
        QCOMPARE(titles.first(), QStringLiteral("0"));
        QCOMPARE(titles.last(), QStringLiteral("239"));
        QCOMPARE(titlesOf(result.value(2)), titles);
    }

    void noMappedChannelSkipsTheSelection()
    {
        const XmlTvGuide guide = XmlTvGuide::parse(matchingDocument);
        QTest::ignoreMessage(QtInfoMsg, "[korvu:epg] xmltv channelNames=6 mapped=0");
        QVERIFY(guide.programmesFor({ liveChannel(9, "Other") }, now).isEmpty());
    }

    void rejectsMalformedDocuments_data()
    {
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("unclosed child") << QByteArray("<tv><channel></tv>");
        QTest::newRow("mismatched child") << QByteArray("<tv><a></b><c/></tv>");
        // Both children are well formed and only the root's end tag is wrong, so the error lies
        // outside the content that could be cut.
        QTest::newRow("mismatched root") << QByteArray("<tv><a/><b/></tx>");
        QTest::newRow("unclosed quote") << QByteArray("<tv><a/><b c=\"d></b></tv>");
        QTest::newRow("unterminated comment") << QByteArray("<tv><a/><!-- x </tv>");
        QTest::newRow("no root") << QByteArray("text");
        // Markup a fragment would take at its top level, but not inside an element.
        QTest::newRow("doctype in the root") << QByteArray("<tv><!DOCTYPE></tv>");
        // XML has no NUL character; the parser would stop at it silently.
        QTest::newRow("NUL between elements") << QByteArray("<tv><a/>\0<b/></tv>", 18);
        // The length is given, here 19, because a byte array built from the literal alone would
        // end at the NUL, and the row would test an ordinary unclosed document.
        QTest::newRow("NUL in a text") << QByteArray("<tv><a>x\0y</a></tv>", 19);
        QTest::newRow("NUL after an empty tag's slash") << QByteArray("<tv/\0<a/></tv>", 14);
    }

    void rejectsMalformedDocuments()
    {
        QFETCH(QByteArray, text);
        // The error must come out at either piece size: once a document is cut, it can sit in a
        // single piece or in the markup around the pieces.
        for (const qsizetype pieceBytes : { qsizetype(1), XmlTvGuide::defaultPieceBytes })
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, XmlTvGuide::parse(text, pieceBytes));
    }

    void keepsGuidesUntilANewDocument()
    {
        auto &cache = XmlTvGuideCache::shared();
        const XmlTvDocument first = XmlTvDocument::fromUtf8(matchingDocument);
        // Equal text gives an equal key, so a document fetched again finds the guide already
        // parsed from it.
        QCOMPARE(XmlTvDocument::fromUtf8(matchingDocument).guideKey, first.guideKey);
        const auto guide = std::make_shared<const XmlTvGuide>(XmlTvGuide::parse(first.utf8));
        cache.storeGuide(first.guideKey, guide, cache.guideGeneration());
        QCOMPARE(cache.guide(first.guideKey).get(), guide.get());

        const XmlTvDocument other = XmlTvDocument::fromUtf8(document(QStringLiteral(R"(<channel id="x"/>)")));
        QVERIFY(other.guideKey != first.guideKey);
        QVERIFY(!cache.guide(other.guideKey));

        // A parse that began before a new document was stored is not kept.
        const quint64 beforeStore = cache.guideGeneration();
        // Storing a document drops the guides and moves the guide generation on, even though this
        // is the very document the guide came from.
        cache.storeDocument(QStringLiteral("http://h|u"), first, cache.generation());
        QVERIFY(!cache.guide(first.guideKey));
        // The generation taken before the store is out of date by now, so the guide is refused and
        // the lookup below still finds nothing.
        cache.storeGuide(first.guideKey, guide, beforeStore);
        QVERIFY(!cache.guide(first.guideKey));
        QCOMPARE(cache.document(QStringLiteral("http://h|u"))->utf8, matchingDocument);
    }

    void keepsDocumentsPerLoginUntilCleared()
    {
        auto &cache = XmlTvGuideCache::shared();
        const XmlTvDocument stored = XmlTvDocument::fromUtf8(matchingDocument);
        // An empty document is not stored, so this login still counts as having none.
        cache.storeDocument(QStringLiteral("http://h|v"), XmlTvDocument::fromUtf8(QByteArray()), cache.generation());
        QVERIFY(!cache.document(QStringLiteral("http://h|v")));

        const quint64 beforeReset = cache.generation();
        cache.storeDocument(QStringLiteral("http://h|u"), stored, beforeReset);
        // clear() moves the generation on as well as emptying the cache. The value taken before it
        // is valid for the first store and out of date for the second, though nothing else differs
        // between the two calls.
        cache.clear();
        QVERIFY(!cache.document(QStringLiteral("http://h|u")));
        // A download that began before the reset does not repopulate the cache.
        cache.storeDocument(QStringLiteral("http://h|u"), stored, beforeReset);
        QVERIFY(!cache.document(QStringLiteral("http://h|u")));
    }

    void measuresDocumentsInCharacters_data()
    {
        QTest::addColumn<QString>("text");

        // "città" and the blank are six units; the last character lies outside the basic plane and
        // takes two units, or four bytes in UTF-8. That makes eight units but eleven bytes.
        QTest::newRow("short") << QString::fromUtf8("città \U0001D11E");
        QTest::newRow("empty") << QString();
        // Sequences of two, three and four bytes across eight-byte boundaries.
        QTest::newRow("long") << QString::fromUtf8("<tv>Città € \U0001D11E ÀÈÌ <b>\U0001F600\U0001F600</b> ✓ über "
                                                   "ascii only words here 日本語テキスト \U00010348 end");
    }

    // The length in UTF-16 units, as QString counts them.
    void measuresDocumentsInCharacters()
    {
        QFETCH(QString, text);
        // Every start: the multi-byte sequences fall at every place of a word.
        for (qsizetype from = 0; from <= std::min<qsizetype>(text.size(), 8); ++from) {
            // A start on the second half of a surrogate pair is passed over, since half a pair has
            // no UTF-8 form and would not come back as it was. In the short text this is position
            // 7; position 8 gives an empty tail of length 0.
            if (from < text.size() && text.at(from).isLowSurrogate())
                continue;
            const QString tail = text.sliced(from);
            const auto document = XmlTvDocument::fromUtf8(tail.toUtf8());
            QCOMPARE(document.length, tail.size());
            // The key opens with the length and a colon, so the short text taken from its start
            // has a key beginning with "8:".
            QVERIFY(document.guideKey.startsWith(QString::number(tail.size()) + u':'));
        }
    }
};

QTEST_GUILESS_MAIN(TestXmlTvGuide)
#include "test_xmltv_guide.moc"
