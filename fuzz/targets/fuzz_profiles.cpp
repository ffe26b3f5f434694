// Saved provider logins and the preset table, both read from JSON texts that
// a user or an older version may have written: a profile read back from what
// it writes is the same profile, and the preset table keeps exactly the valid
// entries, each found by its code.

#include "app/playlist_presets.h"
#include "domain/xtream_profile.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <boost/json.hpp>

using namespace korvu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);

    json::Value value;
    try {
        value = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const std::runtime_error &) {
        return 0;
    }
    // The preset table, and a second reading of its entries with the rule
    // spelt out: a code of capitals and one digit, a server, user and password.
    // The table is read from a file, as the application reads it.
    static const QString presetFile
        = QDir::temp().filePath(QStringLiteral("korvu-fuzz-presets-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(presetFile);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(),
        "the preset file is written");
    file.close();
    PlaylistPresets presets;
    presets.loadFile(presetFile);
    static const QRegularExpression codePattern(QStringLiteral("^[A-Z]+[0-9]$"));
    const json::Value *entries = value.is_object() ? value.get_object().if_contains("presets") : nullptr;
    qsizetype valid = 0;
    if (entries && entries->is_array()) {
        for (const json::Value &entry : entries->get_array()) {
            const json::Object *object = entry.if_object();
            if (!object)
                continue;
            const auto text = [object](std::string_view key) {
                const json::Value *member = object->if_contains(key);
                return member && member->is_string() ? json::toQString(member->get_string()) : QString();
            };
            const QString code = text("code");
            if (!codePattern.match(code).hasMatch() || text("serverUrl").isEmpty() || text("username").isEmpty()
                || text("password").isEmpty())
                continue;
            ++valid;
            const auto preset = presets.forCode(QLatin1Char(' ') + code.toLower());
            fuzz::require(preset && preset->title == code, "every valid preset is found by its code");
        }
    }
    fuzz::require(presets.size() <= valid, "only valid presets are kept");

    const boost::json::array *list = value.if_array();
    const boost::json::array single { value };
    for (const json::Value &element : list ? *list : single) {
        if (!element.is_object())
            continue;
        const XtreamProfile profile = XtreamProfile::fromJson(element.get_object());
        fuzz::require(XtreamProfile::fromJson(profile.toJson()) == profile, "a profile reads back as written");
        profile.baseUrl();
        profile.displayName();
        profile.baseUrlWithoutScheme();
    }
    return 0;
}
