// Cost of the XMLTV guide: parsing a provider-sized document once, then the
// per-call window selection that every later guide request pays.
#include "domain/xmltv_guide_cache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <cstdio>
#include <sys/resource.h>

using namespace korvu;

namespace {

constexpr int channelCount = 1000;
constexpr int hoursCovered = 15 * 24;

QByteArray syntheticDocument(const QDateTime &now)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int channel = 0; channel < channelCount; ++channel)
        xml += QStringLiteral("<channel id=\"ch%1.demo\"><display-name>Canale %1</display-name></channel>\n")
                   .arg(channel)
                   .toUtf8();
    const QDateTime first = now.toUTC().addDays(-14);
    for (int channel = 0; channel < channelCount; ++channel) {
        for (int hour = 0; hour < hoursCovered; ++hour) {
            const QDateTime start = first.addSecs(hour * 3600);
            xml += QStringLiteral("<programme start=\"%1 +0000\" stop=\"%2 +0000\" channel=\"ch%3.demo\">"
                                  "<title lang=\"it\">Programma %4</title><desc>Descrizione del programma %4.</desc>"
                                  "</programme>\n")
                       .arg(start.toString(QStringLiteral("yyyyMMddhhmmss")),
                           start.addSecs(3600).toString(QStringLiteral("yyyyMMddhhmmss")))
                       .arg(channel)
                       .arg(hour)
                       .toUtf8();
        }
    }
    xml += "</tv>\n";
    return xml;
}

QList<LiveChannel> guidePage(int first, int count)
{
    QList<LiveChannel> channels;
    for (int i = first; i < first + count; ++i) {
        LiveChannel channel;
        channel.id = i + 1;
        channel.name = QStringLiteral("Canale %1").arg(i);
        channels.append(channel);
    }
    return channels;
}

void figure(const char *name, double value)
{
    std::printf("figure %s %.1f\n", name, value);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); // no trace lines while measuring
    const QDateTime now = QDateTime::currentDateTime();
    const XmlTvDocument document = XmlTvDocument::fromUtf8(syntheticDocument(now));
    figure("xmltv_document_mb", document.utf8.size() / 1e6);

    XmlTvGuideCache cache;
    QElapsedTimer timer;
    timer.start();
    const auto guide = cache.guideFor(document);
    figure("xmltv_parse_ms", timer.nsecsElapsed() / 1e6);

    timer.restart();
    const auto page = guide->programmesFor(guidePage(0, 80), now);
    figure("xmltv_select_80_channels_ms", timer.nsecsElapsed() / 1e6);

    timer.restart();
    cache.guideFor(document)->programmesFor(guidePage(500, 1), now);
    figure("xmltv_cached_select_1_channel_ms", timer.nsecsElapsed() / 1e6);

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    figure("xmltv_peak_rss_mb", usage.ru_maxrss / 1024.0);
    return page.size() == 80 ? 0 : 1;
}
