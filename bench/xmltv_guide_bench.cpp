// Cost of the XMLTV guide on the large demo document: the first guide request
// (download, decoding, parsing and indexing, then the window selection of 80
// channels) as a ratio to a bare pugixml parse of the same text, the process's
// peak resident memory as a multiple of the document size, and a second
// request for 80 other channels, which must only select windows.
// The first argument names the panel's guide size: "large" (the default,
// about 134 MB) or "huge" (over 500 MB), whose figures are named
// xmltv_500mb_*.
#include "bench_support.h"
#include "domain/xtream_client.h"
#include "event_loop.h"
#include "panel_replies.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <malloc.h>
#include <pugixml.hpp>

using namespace korvu;
using korvu::bench::figure;
using korvu::test::await;

namespace {

constexpr int pageSize = 80;
// The large guide covers the first 2,000 channels of the large catalogue.
constexpr qsizetype firstPageAt = 100;
constexpr qsizetype secondPageAt = 1500;

qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Lets the peak (VmHWM) start again from what is resident now.
void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double bareParseMs(QByteArray text)
{
    pugi::xml_document xml;
    // The parse writes into the text, so the text gets its own copy here:
    // the copy is not part of the parse.
    char *const data = text.data();
    QElapsedTimer timer;
    timer.start();
    const bool parsed = xml.load_buffer_inplace(data, static_cast<size_t>(text.size()));
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!parsed)
        throw std::runtime_error("the document does not parse");
    return ms;
}

double callMs(const XtreamClient &client, const QList<LiveChannel> &channels, ChannelProgrammes &result)
{
    QElapsedTimer timer;
    timer.start();
    result = bench::awaitInEventLoop(client.xmlTvEpgForChannels(channels), bench::downloadTimeoutMs);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The panel's guide size asked for on the command line, and the prefix of its figures.
std::pair<QString, std::string> guideSize(const QStringList &arguments)
{
    const QString size = arguments.value(1, QStringLiteral("large"));
    if (size == QLatin1String("large"))
        return { size, "xmltv_" };
    if (size == QLatin1String("huge"))
        return { size, "xmltv_500mb_" };
    throw std::invalid_argument("usage: bench_xmltv_guide [large|huge]");
}

double programmeCount(const ChannelProgrammes &guide)
{
    qsizetype count = 0;
    for (const auto &programmes : guide)
        count += programmes.size();
    return static_cast<double>(count);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false")); // no trace lines while measuring
    const auto [size, prefix] = guideSize(QCoreApplication::arguments());
    test::DemoPanelProcess panel(
        { QStringLiteral("--size"), QStringLiteral("large"), QStringLiteral("--xmltv-size"), size });
    QNetworkAccessManager network;
    const XtreamClient client(
        XtreamProfile {
            .serverUrl = panel.baseUrl(), .username = QStringLiteral("demo"), .password = QStringLiteral("demo-pass") },
        &network);

    QList<LiveChannel> firstPage;
    QList<LiveChannel> secondPage;
    {
        const QList<LiveChannel> catalogue = await(client.liveStreams(), bench::downloadTimeoutMs);
        firstPage = catalogue.mid(firstPageAt, pageSize);
        secondPage = catalogue.mid(secondPageAt, pageSize);
    }
    bench::waitForPanelReplies(panel);
    malloc_trim(0);
    const qint64 baseline = statusBytes("VmRSS:");
    resetPeakResident();

    ChannelProgrammes first;
    const double firstMs = callMs(client, firstPage, first);
    const qint64 peak = statusBytes("VmHWM:");
    ChannelProgrammes second;
    const double secondMs = callMs(client, secondPage, second);

    // The bare parse runs last, so that its copy of the text is not in the peak above.
    const QByteArray text = panel.get(bench::guidePath, bench::downloadTimeoutMs);
    const double bareMs = bareParseMs(text);
    const auto documentBytes = static_cast<double>(text.size());

    figure(prefix + "document_bytes", documentBytes);
    figure(prefix + "first_call_channels", static_cast<double>(first.size()));
    figure(prefix + "first_call_programmes", programmeCount(first));
    figure(prefix + "first_call_ms", firstMs);
    figure(prefix + "bare_parse_ms", bareMs);
    figure(prefix + "first_call_ratio", firstMs / bareMs);
    figure(prefix + "baseline_resident_bytes", static_cast<double>(baseline));
    figure(prefix + "peak_resident_bytes", static_cast<double>(peak));
    figure(prefix + "peak_resident_ratio", static_cast<double>(peak) / documentBytes);
    figure(prefix + "second_call_channels", static_cast<double>(second.size()));
    figure(prefix + "second_call_ms", secondMs);
    figure(prefix + "second_call_ratio", secondMs / bareMs);
    return first.size() == pageSize && second.size() == pageSize ? 0 : 1;
}
