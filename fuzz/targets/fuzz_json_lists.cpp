// The provider's list replies (categories, channels, movies, series) read in
// one streaming pass must give exactly what the same list rule gives on the
// fully parsed reply: the same records, or an error for the same texts.

#include "domain/catalog_records.h"
#include "domain/xtream_client.h"
#include "fuzz_support.h"

#include <optional>

using namespace korvu;

namespace {

template<typename Record> bool isKept(const Record &record)
{
    if constexpr (std::is_same_v<Record, XtreamCategory>)
        return !record.id.isEmpty();
    else
        return record.id > 0;
}

// The list rule applied to a parsed tree.
template<typename Record> QList<Record> fromTree(const json::Value &root, std::string_view key)
{
    const json::Value *list = &root;
    if (const auto *object = root.if_object()) {
        list = object->if_contains(key);
        if (!list)
            return {};
    }
    QList<Record> records;
    if (const auto *array = list->if_array()) {
        for (const auto &element : *array) {
            if (!element.is_object())
                continue;
            Record record = Record::fromJson(element.get_object());
            if (isKept(record))
                records.append(std::move(record));
        }
    }
    return records;
}

template<typename Record>
void compare(
    const XtreamClient &client, const QByteArray &text, const std::optional<json::Value> &tree, std::string_view key)
{
    std::optional<QList<Record>> streamed;
    try {
        streamed = client.decodeRecords<Record>(text, QStringLiteral("fuzz"), key);
    } catch (const XtreamException &) {
    }
    fuzz::require(streamed.has_value() == tree.has_value(), "streaming and full parse agree on what is JSON");
    if (tree)
        fuzz::require(*streamed == fromTree<Record>(*tree, key), "streaming reader gives the full parse's records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);
    std::optional<json::Value> tree;
    try {
        tree = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const std::runtime_error &) {
    }
    XtreamProfile profile;
    profile.password = QStringLiteral("demo-pass");
    const XtreamClient client(profile, nullptr);
    compare<XtreamCategory>(client, text, tree, "categories");
    compare<LiveChannel>(client, text, tree, "streams");
    compare<VodMovie>(client, text, tree, "movies");
    compare<SeriesShow>(client, text, tree, "series");
    return 0;
}
