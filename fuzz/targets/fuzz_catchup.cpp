// Catch-up addressing for a channel, programme and login as a provider may
// describe them (modes, day counts, templates with placeholders, any
// dates): replay is offered exactly when candidates exist, candidates are
// distinct, and the platform order only reorders them. Date texts go through
// both date readers on the way.

#include "domain/catchup.h"
#include "domain/date_text.h"
#include "fuzz_support.h"

#include <QSet>

using namespace korvu;

namespace {

const json::Object *memberObject(const json::Object &object, std::string_view key)
{
    const json::Value *member = object.if_contains(key);
    return member ? member->if_object() : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);
    date_text::parseIsoDateTime(QString::fromUtf8(text));
    EpgProgramme::parseXmlTvDate(QString::fromUtf8(text));

    json::Value value;
    try {
        value = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const std::runtime_error &) {
        return 0;
    }
    if (!value.is_object())
        return 0;
    const json::Object &input = value.get_object();
    const json::Object empty;
    const json::Object *channelJson = memberObject(input, "channel");
    const json::Object *programmeJson = memberObject(input, "programme");
    const json::Object *profileJson = memberObject(input, "profile");
    const LiveChannel channel = LiveChannel::fromJson(channelJson ? *channelJson : empty);
    EpgProgramme programme;
    try {
        programme = EpgProgramme::fromJson(programmeJson ? *programmeJson : empty);
    } catch (const std::out_of_range &) {
        // A date number beyond what a date-time holds: the reader says so (and
        // the listing it is in fails as a whole).
        return 0;
    }
    const XtreamProfile profile = XtreamProfile::fromJson(profileJson ? *profileJson : empty);
    const QDateTime now(QDate(2024, 5, 20), QTime(12, 0), Qt::LocalTime);

    const auto liveUrl = [&profile](const LiveChannel &live) {
        return profile.baseUrl() + QStringLiteral("/live/u/p/") + QString::number(live.id) + QStringLiteral(".ts");
    };
    QStringList urls = Catchup::buildStreamUrls(profile, channel, programme, liveUrl, now);
    fuzz::require(urls.isEmpty() != Catchup::canReplayProgramme(channel, programme, now),
        "candidates exist exactly for a replayable programme");
    const QSet<QString> distinct(urls.cbegin(), urls.cend());
    fuzz::require(distinct.size() == urls.size(), "candidates are distinct");
    Catchup::sortCatchupUrlsForPlatform(urls);
    fuzz::require(QSet<QString>(urls.cbegin(), urls.cend()) == distinct, "sorting only reorders");
    return 0;
}
