#include "domain/xtream_client.h"

#include "domain/json_list_reader.h"
#include "platform/text_charset.h"
#include "platform/worker_task.h"

#include <QNetworkAccessManager>
#include <boost/json/monotonic_resource.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace korvu {

using namespace std::chrono_literals;

namespace {

constexpr auto accountTimeout = 30s;
constexpr auto categoriesTimeout = 45s;
constexpr auto liveStreamsTimeout = 75s;
constexpr auto bigListTimeout = 150s;

// The longest body excerpt an invalid-JSON message quotes, in UTF-16 units.
constexpr qsizetype excerptLength = 120;

// Form-style query encoding: unreserved characters stay, a space becomes "+",
// everything else is percent-escaped UTF-8.
QByteArray formEncoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding(" ").replace(' ', '+');
}

// A URL path component: unreserved characters and !*'() stay, everything else
// (the space included) is percent-escaped UTF-8.
QString pathEncoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!*'()"));
}

// Below this length a masked password would leave an excerpt unreadable and
// show, by its masks, where the password's letters are.
constexpr qsizetype shortestMaskedPassword = 4;

// The start of a body for a message, with the password masked: panels echo it
// in their account replies, and messages are shown to the user.
QString excerpt(const QByteArray &utf8, const QString &password)
{
    // A UTF-16 unit never takes more than three UTF-8 bytes (four bytes make
    // two units). Grow the decoded prefix until, masked, it reaches past the
    // excerpt by a whole password, so that neither a cut occurrence nor a cut
    // character can fall inside the excerpt.
    qsizetype prefixBytes = 3 * (excerptLength + password.size()) + 3;
    for (;;) {
        prefixBytes = std::min(utf8.size(), prefixBytes);
        QString text = QString::fromUtf8(utf8.first(prefixBytes));
        if (!password.isEmpty())
            text.replace(password, QStringLiteral("***"));
        if (prefixBytes == utf8.size() || text.size() >= excerptLength + password.size())
            return text.left(excerptLength);
        prefixBytes *= 2;
    }
}

// The error of a reply that is not JSON: what it starts with, unless the
// password is too short to be masked in it.
XtreamException invalidJson(const QString &label, const QByteArray &utf8, const QString &password)
{
    if (!password.isEmpty() && password.size() < shortestMaskedPassword)
        return XtreamException(label + QStringLiteral(" invalid JSON"));
    return XtreamException(label + QStringLiteral(" invalid JSON: ") + excerpt(utf8, password));
}

// Steps shared by every provider request: the exchange and its status. The
// body is still in the reply's charset.
QCoro::Task<http::GetReply> fetchReply(
    QPointer<QNetworkAccessManager> network, http::GetRequest request, QString label, std::chrono::seconds timeout)
{
    const QUrl url = request.url;
    const qint64 maximumMiB = request.maximumBodyBytes >> 20;
    http::GetReply reply;
    try {
        reply = co_await http::get(std::move(network), std::move(request));
    } catch (const http::ExchangeError &error) {
        if (error.kind() == http::ExchangeError::Kind::TimedOut)
            throw XtreamException(label + QStringLiteral(" timed out after ") + QString::number(timeout.count())
                + QStringLiteral("s: ") + url.host());
        if (error.kind() == http::ExchangeError::Kind::TooLarge)
            throw XtreamException(label + QStringLiteral(" risposta troppo grande (oltre %1 MiB)").arg(maximumMiB));
        throw XtreamException(label + QStringLiteral(" network error: ") + error.description());
    }
    if (!reply.succeeded())
        throw XtreamException(label + QStringLiteral(" HTTP ") + QString::number(reply.status) + QStringLiteral(": ")
            + url.host() + url.path());
    co_return reply;
}

// The body decoded strictly by its charset, handed on as UTF-8.
QByteArray decodedBody(http::GetReply reply)
{
    const charset::Charset charset = charset::ofReply(reply.contentType, reply.body);
    return charset::toUtf8(std::move(reply.body), charset);
}

QCoro::Task<QByteArray> fetchText(
    QPointer<QNetworkAccessManager> network, http::GetRequest request, QString label, std::chrono::seconds timeout)
{
    http::GetReply reply = co_await fetchReply(std::move(network), std::move(request), std::move(label), timeout);
    co_return decodedBody(std::move(reply));
}

// The same for large bodies, decoded (checked byte by byte) on a pool thread.
QCoro::Task<QByteArray> fetchLargeText(
    QPointer<QNetworkAccessManager> network, http::GetRequest request, QString label, std::chrono::seconds timeout)
{
    http::GetReply reply = co_await fetchReply(std::move(network), std::move(request), std::move(label), timeout);
    auto decode = [reply = std::move(reply)]() mutable { return decodedBody(std::move(reply)); };
    co_return co_await worker::run(std::move(decode));
}

// The reply text parsed into memory of `storage` (a monotonic resource: the
// tree is freed at once), or XtreamException naming `label`.
json::Value parseReply(
    const QByteArray &text, const QString &label, const QString &password, boost::json::storage_ptr storage)
{
    boost::system::error_code error;
    json::Value value = boost::json::parse(
        boost::json::string_view(text.constData(), std::size_t(text.size())), error, std::move(storage));
    if (error)
        throw invalidJson(label, text, password);
    return value;
}

QCoro::Task<json::Value> fetchJson(QPointer<QNetworkAccessManager> network, http::GetRequest request, QString label,
    std::chrono::seconds timeout, QString password)
{
    const QByteArray text = co_await fetchText(std::move(network), std::move(request), label, timeout);
    co_return parseReply(text, label, password, boost::json::make_shared_resource<boost::json::monotonic_resource>());
}

bool isKept(const XtreamCategory &category)
{
    return !category.id.isEmpty();
}

template<typename Record> bool isKept(const Record &record)
{
    return record.id > 0;
}

// How many records a list reply can hold at most, to size their list once:
// grown by doubling, the list of a large reply was copied again and again
// into fresh memory, a fifth of its decoding. Each record is an object, and
// each object opens with a brace; counting those in strings and in nested
// objects only overestimates, and capacity never written costs no resident
// memory. A real record takes well over minRecordBytes of text, a bound that
// keeps a hostile reply of empty objects from reserving much more than its
// own size.
qsizetype recordCountBound(std::string_view text)
{
    constexpr std::size_t minRecordBytes = 64;
    std::size_t braces = 0;
    const char *const end = text.data() + text.size();
    for (const char *at = text.data(); (at = static_cast<const char *>(std::memchr(at, '{', std::size_t(end - at))));) {
        ++braces;
        ++at;
    }
    return qsizetype(std::min(braces, text.size() / minRecordBytes));
}

// The list rule of list replies, applied while the text streams past: the
// objects of the reply itself when it is an array, else of its member `key`
// when that is an array (the last one when the name repeats), read by the
// record's fromJson, those without an id dropped. Anything else gives no
// records.
template<typename Record> class AsListReader : public json::ListReader
{
public:
    AsListReader(std::string_view text, std::string_view key)
        : m_key(key)
    {
        m_records.reserve(recordCountBound(text));
    }

    std::span<const std::string_view> elementMembers() const override { return Record::memberNames; }

    bool rootArrayStarts() override { return true; }

    bool memberStarts(std::string_view key) override
    {
        if (key != m_key)
            return false;
        m_records.clear();
        return true;
    }

    void element(const json::Members &members) override
    {
        Record record = Record::fromJson(members);
        if (isKept(record))
            m_records.append(std::move(record));
    }

    QList<Record> take() { return std::move(m_records); }

private:
    std::string_view m_key;
    QList<Record> m_records;
};

} // namespace

XtreamException::XtreamException(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toStdString())
{
}

XtreamClient::XtreamClient(XtreamProfile profile, QNetworkAccessManager *network, std::shared_ptr<const Clock> clock)
    : m_profile(std::move(profile))
    , m_network(network)
    , m_clock(std::move(clock))
{
}

QUrl XtreamClient::apiUri(const QString &action, const QueryParameters &extraParameters) const
{
    QUrl url(m_profile.baseUrl() + QStringLiteral("/player_api.php"));
    if (!url.isValid())
        throw std::invalid_argument(url.errorString().toStdString());

    QueryParameters parameters { { QStringLiteral("username"), m_profile.username },
        { QStringLiteral("password"), m_profile.password } };
    if (!action.isEmpty())
        parameters.append({ QStringLiteral("action"), action });
    for (const auto &extra : extraParameters) {
        auto existing = std::find_if(parameters.begin(), parameters.end(),
            [&extra](const auto &parameter) { return parameter.first == extra.first; });
        if (existing != parameters.end())
            existing->second = extra.second;
        else
            parameters.append(extra);
    }

    QByteArray query;
    for (const auto &[key, value] : parameters) {
        if (!query.isEmpty())
            query.append('&');
        query.append(formEncoded(key)).append('=').append(formEncoded(value));
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

http::Headers XtreamClient::headers() const
{
    return { { "Accept", "application/json,text/plain,*/*" }, { "User-Agent", "VLC/3.0.20 LibVLC/3.0.20" },
        { "Referer", (m_profile.baseUrl() + QLatin1Char('/')).toUtf8() } };
}

http::GetRequest XtreamClient::request(QUrl url, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::milliseconds(
        std::llround(std::chrono::duration<double, std::milli>(timeout).count() * m_clock->timeScale()));
    return http::GetRequest { std::move(url), headers(), deadline };
}

QCoro::Task<json::Value> XtreamClient::getJson(QString label, QUrl url, std::chrono::seconds timeout) const
{
    return fetchJson(m_network, request(std::move(url), timeout), std::move(label), timeout, m_profile.password);
}

QCoro::Task<QByteArray> XtreamClient::getText(QString label, QUrl url, std::chrono::seconds timeout) const
{
    return fetchLargeText(m_network, request(std::move(url), timeout), std::move(label), timeout);
}

template<typename Record>
QList<Record> XtreamClient::decodeRecords(const QByteArray &utf8, const QString &label, std::string_view key) const
{
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    AsListReader<Record> reader(text, key);
    boost::system::error_code error;
    json::readLists(text, reader, error);
    if (error)
        throw invalidJson(label, utf8, m_profile.password);
    return reader.take();
}

template QList<XtreamCategory> XtreamClient::decodeRecords<XtreamCategory>(
    const QByteArray &, const QString &, std::string_view) const;
template QList<LiveChannel> XtreamClient::decodeRecords<LiveChannel>(
    const QByteArray &, const QString &, std::string_view) const;
template QList<VodMovie> XtreamClient::decodeRecords<VodMovie>(
    const QByteArray &, const QString &, std::string_view) const;
template QList<SeriesShow> XtreamClient::decodeRecords<SeriesShow>(
    const QByteArray &, const QString &, std::string_view) const;

template<typename Record>
QCoro::Task<QList<Record>> XtreamClient::fetchRecords(
    XtreamClient client, QString action, std::chrono::seconds timeout, std::string_view key)
{
    const QUrl url = client.apiUri(action);
    const QByteArray text = co_await client.getText(action, url, timeout);
    // A list of 150,000 titles takes a good part of a second to read: never
    // on the thread that draws the window.
    auto decode = [client, text, action, key] { return client.decodeRecords<Record>(text, action, key); };
    co_return co_await worker::run(std::move(decode));
}

QCoro::Task<QList<XtreamCategory>> XtreamClient::liveCategories() const
{
    return fetchRecords<XtreamCategory>(*this, QStringLiteral("get_live_categories"), categoriesTimeout, "categories");
}

QCoro::Task<QList<XtreamCategory>> XtreamClient::vodCategories() const
{
    return fetchRecords<XtreamCategory>(*this, QStringLiteral("get_vod_categories"), categoriesTimeout, "categories");
}

QCoro::Task<QList<XtreamCategory>> XtreamClient::seriesCategories() const
{
    return fetchRecords<XtreamCategory>(
        *this, QStringLiteral("get_series_categories"), categoriesTimeout, "categories");
}

QCoro::Task<QList<LiveChannel>> XtreamClient::liveStreams() const
{
    return fetchRecords<LiveChannel>(*this, QStringLiteral("get_live_streams"), liveStreamsTimeout, "streams");
}

QCoro::Task<QList<VodMovie>> XtreamClient::vodStreams() const
{
    return fetchRecords<VodMovie>(*this, QStringLiteral("get_vod_streams"), bigListTimeout, "movies");
}

QCoro::Task<QList<SeriesShow>> XtreamClient::seriesStreams() const
{
    return fetchRecords<SeriesShow>(*this, QStringLiteral("get_series"), bigListTimeout, "series");
}

QCoro::Task<XtreamAccountInfo> XtreamClient::accountInfo() const
{
    return fetchAccountInfo(*this);
}

QCoro::Task<XtreamAccountInfo> XtreamClient::fetchAccountInfo(XtreamClient client)
{
    const QString action = QStringLiteral("get_account_info");
    const QUrl url = client.apiUri(action);
    const json::Value reply = co_await client.getJson(action, url, accountTimeout);
    co_return XtreamAccountInfo::fromJson(reply);
}

QString XtreamClient::streamUrl(QLatin1String kind, qint64 id, const QString &extension) const
{
    return m_profile.baseUrl() + QLatin1Char('/') + kind + QLatin1Char('/') + pathEncoded(m_profile.username)
        + QLatin1Char('/') + pathEncoded(m_profile.password) + QLatin1Char('/') + QString::number(id) + QLatin1Char('.')
        + extension;
}

QString XtreamClient::liveUrl(const LiveChannel &channel) const
{
    const bool ts = m_profile.liveContainer == QStringLiteral("ts");
    return streamUrl(QLatin1String("live"), channel.id, ts ? QStringLiteral("ts") : QStringLiteral("m3u8"));
}

QString XtreamClient::vodUrl(const VodMovie &movie) const
{
    return streamUrl(QLatin1String("movie"), movie.id,
        movie.containerExtension.isEmpty() ? QStringLiteral("mp4") : movie.containerExtension);
}

QString XtreamClient::episodeUrl(const SeriesEpisode &episode) const
{
    return streamUrl(QLatin1String("series"), episode.id,
        episode.containerExtension.isEmpty() ? QStringLiteral("mp4") : episode.containerExtension);
}

} // namespace korvu
